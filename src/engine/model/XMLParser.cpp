/*
 * Converts attribute text to numbers and flags, and copies an XML element into a record by way of
 * that record's field table. Attributes are applied first, then child elements are built by the
 * factory registered for their name and appended to the matching list. A factory runs the child's
 * constructor, which may call fill again, so nested elements are handled by recursion. The factory
 * map is shared by all records and has to hold a name before a parent with such children is
 * filled.
 */
#include "engine/model/XMLParser.h"

#include "engine/Logger.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

std::unordered_map<std::string, XMLParser::NodeFactory> XMLParser::nodeClassMap;

namespace xmltext {

double toNumber(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin == end) return 0.0;
    const std::string trimmed = text.substr(begin, end - begin);
    // strtod also reads "nan", "inf" and hexadecimal floats; only plain decimals, "Infinity" and
    // "0x" whole numbers count as numbers here.
    if (trimmed == "Infinity" || trimmed == "+Infinity") return std::numeric_limits<double>::infinity();
    if (trimmed == "-Infinity") return -std::numeric_limits<double>::infinity();
    const char* s = trimmed.c_str();
    // "0x1F" gives 31, and a stray character after the prefix, as in "0xG", gives not-a-number. A
    // bare "0x" is too short for this branch and fails the character check below.
    if (trimmed.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        char* stop = nullptr;
        const unsigned long long v = std::strtoull(s + 2, &stop, 16);
        return *stop == '\0' ? static_cast<double>(v) : std::numeric_limits<double>::quiet_NaN();
    }
    for (char c : trimmed) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
            return std::numeric_limits<double>::quiet_NaN();
        }
    }
    char* stop = nullptr;
    const double v = std::strtod(s, &stop);
    // The character check lets "1-2" and "e" through. strtod stops at the minus of the first and
    // reads nothing of the second, so this test turns both into not-a-number.
    if (stop == s || *stop != '\0') return std::numeric_limits<double>::quiet_NaN();
    return v;
}

int toInt(const std::string& text) {
    const double v = toNumber(text);
    if (!std::isfinite(v)) return 0;
    const double cut = std::trunc(v);
    // The range is tested before the cast, because converting a double that does not fit into an
    // int is undefined. "2147483647.9" is cut to 2147483647 and kept, while "3000000000" gives 0.
    if (cut > std::numeric_limits<int>::max() || cut < std::numeric_limits<int>::min()) return 0;
    return static_cast<int>(cut);
}

bool toBool(const std::string& text) { return !text.empty(); }

}  // namespace xmltext

namespace {
std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first field with the name wins. The result points into the table, so it is valid only while
// the table lives unchanged.
const XMLField* find(const XMLFieldTable& fields, const std::string& name) {
    for (const XMLField& f : fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}
}  // namespace

void XMLParser::fill(const pugi::xml_node& element, const XMLFieldTable& fields) {
    if (!element) return;
    for (const pugi::xml_attribute& attr : element.attributes()) {
        const XMLField* field = find(fields, attr.name());
        // Attribute names must match the field name exactly, case included. Unknown names and
        // names of list fields are passed over without a log line.
        if (!field || field->type == XMLField::Type::List) continue;
        const std::string value = attr.value();
        if (field->setter) {
            try {
                field->setter(*this, value);
                // A setter that succeeds ends the work for this attribute. One that throws falls
                // through to the direct assignment below; if the field has none, the refused text
                // is dropped.
                continue;
            } catch (const std::exception& e) {
                Logger::log(std::string("XMLParser: set_") + attr.name() + " refused \"" + value + "\": " + e.what());
            }
        }
        if (field->assign) field->assign(*this, value);
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        // Only the field lookup uses the lower-cased name; the factory lookup below takes the name
        // as written. An element <Item> therefore needs a field "item" and a class registered as
        // "Item".
        const XMLField* field = find(fields, lowerCase(child.name()));
        if (!field) continue;
        // A data file that does not fit the record is reported and its element skipped, so one
        // bad element cannot end the start-up.
        if (field->type != XMLField::Type::List) {
            Logger::log(std::string("XMLParser: element <") + child.name() + "> names the field " + field->name +
                        ", which is no list; skipped");
            continue;
        }
        auto factory = nodeClassMap.find(child.name());
        if (factory == nodeClassMap.end()) {
            Logger::log(std::string("XMLParser: no record class for element <") + child.name() + ">; skipped");
            continue;
        }
        // The child is fully built before append checks its class, and a mismatch arrives here as
        // a logic_error. Exceptions of other kinds leave fill and reach the code constructing the
        // parent.
        try {
            field->append(*this, factory->second(child));
        } catch (const std::logic_error& e) {
            Logger::log(std::string("XMLParser: element <") + child.name() + "> skipped: " + e.what());
        }
    }
}
