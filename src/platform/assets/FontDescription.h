#pragma once
// Bitmap-font descriptions come in two AngelCode forms: XML, and lines of "tag key=value ...". The
// asset manager keeps every font as XML, so this turns the text form into the same document
// (<font><info/><common/><pages><page/></pages><chars><char/></chars><kernings><kerning/></kernings>).
#include "platform/support/Xml.h"

#include <string>

namespace pf {

class FontDescription {
public:
    // Whether the description is in the text form (it does not open with "<").
    static bool isText(const std::string& description);
    // The XML document of a text-form description; nullptr (logged) when it holds no font.
    static XmlDocument fromText(const std::string& description, const std::string& name);
};

}  // namespace pf
