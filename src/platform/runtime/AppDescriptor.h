#pragma once
// The application descriptor: a small XML file in the package ("game/application.xml"),
// <application><id>...</id><versionNumber>1.0.0</versionNumber></application>, read once at start
// for the version number that analytics reports.
#include <string>

namespace pf {

class AppDescriptor {
public:
    static constexpr const char* FILE_NAME = "game/application.xml";

    // Reads the descriptor from the package. A missing or damaged file is logged and leaves the
    // defaults (id "fennowick", version "0.0.0").
    static AppDescriptor load();
    // Reads a descriptor text; `what` names it in log lines.
    static AppDescriptor fromText(const std::string& text, const std::string& what);

    const std::string& id() const { return id_; }
    const std::string& versionNumber() const { return versionNumber_; }

private:
    std::string id_ = "fennowick";
    std::string versionNumber_ = "0.0.0";
};

}  // namespace pf
