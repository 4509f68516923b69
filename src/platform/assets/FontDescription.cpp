/*
 * Tells the two forms of a font description apart and turns the text form into the XML document
 * the rest of the program reads. Callers ask isText first and hand only text to fromText, which
 * reads it line by line: the first word picks the element, and pairsOf splits the remainder into
 * its attributes. Values stay strings and are not checked here.
 */
#include "platform/assets/FontDescription.h"

#include "platform/support/Log.h"

#include <sstream>

namespace pf {

namespace {
// Splits "key=value key2="quoted value"" into pairs.
std::vector<std::pair<std::string, std::string>> pairsOf(const std::string& line, size_t from) {
    // The line face="Open Sans" size=32 gives face with Open Sans and size with 32. A key without
    // "=" gets an empty value, and a value without a key is dropped.
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const size_t end = line.find('"', i + 1);
                // Without a closing quote the value runs to the end of the line. In a="xy" the
                // opening quote is at 2 and the closing one at 5, so 5 - 2 - 1 = 2 characters are
                // taken.
                value = line.substr(i + 1, (end == std::string::npos ? line.size() : end) - i - 1);
                i = end == std::string::npos ? line.size() : end + 1;
            } else {
                const size_t start = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(start, i - start);
            }
        }
        if (!key.empty()) out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}
}  // namespace

bool FontDescription::isText(const std::string& description) {
    size_t i = 0;
    // Steps over a UTF-8 byte order mark, which would otherwise hide the "<" of an XML file.
    if (description.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    while (i < description.size() && std::isspace(static_cast<unsigned char>(description[i]))) ++i;
    // An empty description counts as text, so fromText gets to log it and return nullptr.
    return i >= description.size() || description[i] != '<';
}

XmlDocument FontDescription::fromText(const std::string& description, const std::string& name) {
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_node font = doc->append_child("font");
    // Empty handles until their first line comes, so each list element is made once.
    pugi::xml_node pages, chars, kernings;
    std::istringstream in(description);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        // The "\r" ends the tag too, because getline leaves it on lines with Windows endings.
        size_t tagEnd = line.find_first_of(" \t\r");
        const std::string tag = line.substr(0, tagEnd);
        if (tag.empty()) continue;
        const auto pairs = pairsOf(line, tagEnd == std::string::npos ? line.size() : tagEnd);
        pugi::xml_node node;
        if (tag == "info" || tag == "common") {
            node = font.append_child(tag.c_str());
        } else if (tag == "page") {
            if (!pages) pages = font.append_child("pages");
            node = pages.append_child("page");
        } else if (tag == "chars" || tag == "kernings") {
            // A reference, so the element made here is the one later "char" or "kerning" lines are
            // added to. If those come first, the element exists already and just receives the
            // attributes.
            pugi::xml_node& list = tag == "chars" ? chars : kernings;
            if (!list) list = font.append_child(tag.c_str());
            node = list;
        } else if (tag == "char") {
            if (!chars) chars = font.append_child("chars");
            node = chars.append_child("char");
        } else if (tag == "kerning") {
            if (!kernings) kernings = font.append_child("kernings");
            node = kernings.append_child("kerning");
        } else {
            continue;
        }
        any = true;
        for (const auto& [key, value] : pairs) node.append_attribute(key.c_str()) = value.c_str();
    }
    // A font needs at least one "page" line, since its texture is found through its first page.
    if (!any || !font.child("pages")) {
        log("Font description " + name + " holds no font");
        return nullptr;
    }
    return doc;
}

}  // namespace pf
