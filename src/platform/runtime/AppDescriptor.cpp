/*
 * Turns the packaged XML descriptor into an AppDescriptor: load fetches the text through
 * AppPackage and hands it to fromText, which starts from the defaults and overwrites only what it
 * finds, so a failure at either step still gives a usable object.
 */
#include "platform/runtime/AppDescriptor.h"

#include "platform/runtime/AppPackage.h"
#include "platform/support/Log.h"
#include "platform/support/Xml.h"

namespace pf {

AppDescriptor AppDescriptor::load() {
    const auto text = AppPackage::read(FILE_NAME);
    if (!text) {
        log("Application descriptor missing, version stays 0.0.0");
        return AppDescriptor();
    }
    return fromText(*text, FILE_NAME);
}

AppDescriptor AppDescriptor::fromText(const std::string& text, const std::string& what) {
    AppDescriptor d;
    const XmlDocument doc = Xml::parse(text, what);
    if (!doc) return d;
    const pugi::xml_node app = doc->child("application");
    if (!app) {
        log("Application descriptor " + what + " has no <application> element");
        return d;
    }
    const std::string version = Xml::childText(app, "versionNumber");
    if (version.empty())
        log("Application descriptor " + what + " has no versionNumber, version stays 0.0.0");
    else
        d.versionNumber_ = version;
    // An absent id keeps its default without a log line, unlike the version.
    const std::string id = Xml::childText(app, "id");
    if (!id.empty()) d.id_ = id;
    return d;
}

}  // namespace pf
