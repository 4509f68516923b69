#pragma once
// Fills a record's fields from an XML element by name. A record class derives from XMLParser,
// lists its fields once in a table (name, type, how to set it) and calls fill(element) from its
// constructor after setting its defaults, so an attribute overrides a default and an absent one
// keeps it. Child elements whose lower-cased name is a list field of the record become new records
// of the class registered for the element's name in nodeClassMap. A child element that fits no list
// (its field is no list, its name has no class, or the class is not the list's) is logged and
// skipped. Records nest as deeply as their elements; the XML reader bounds that depth.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

class XMLParser;

// The conversions of attribute text to field types.
namespace xmltext {
// The text read as a number: "" and blanks give 0, a text that is no number gives not-a-number.
double toNumber(const std::string& text);
// The number cut toward zero: "12" gives 12, "-3.7" gives -3, "" and junk give 0.
int toInt(const std::string& text);
// Any non-empty text is true ("0" and "false" too); only the empty text is false.
bool toBool(const std::string& text);
}  // namespace xmltext

// One field of a record as the filler sees it. `set` receives the attribute's text and converts it
// to the field's type; `append` (list fields only) receives a child record built from a child element.
struct XMLField {
    enum class Type { Text, Int, Real, Bool, List };

    std::string name;
    Type type = Type::Text;
    std::function<void(XMLParser&, const std::string&)> setter;   // the set_ form, may throw
    std::function<void(XMLParser&, const std::string&)> assign;   // direct assignment to the field
    std::function<void(XMLParser&, std::shared_ptr<XMLParser>)> append;

    template <class R>
    static XMLField text(std::string name, std::string R::*field) {
        return direct<R>(std::move(name), Type::Text, [field](R& r, const std::string& v) { r.*field = v; });
    }
    template <class R>
    static XMLField integer(std::string name, int R::*field) {
        return direct<R>(std::move(name), Type::Int, [field](R& r, const std::string& v) { r.*field = xmltext::toInt(v); });
    }
    template <class R>
    static XMLField real(std::string name, double R::*field) {
        return direct<R>(std::move(name), Type::Real,
                         [field](R& r, const std::string& v) { r.*field = xmltext::toNumber(v); });
    }
    template <class R>
    static XMLField boolean(std::string name, bool R::*field) {
        return direct<R>(std::move(name), Type::Bool, [field](R& r, const std::string& v) { r.*field = xmltext::toBool(v); });
    }
    // A setter set_<name>(int); when the setter throws, the text goes into the field (when given).
    template <class R>
    static XMLField intSetter(std::string name, void (R::*setter)(int), int R::*field = nullptr) {
        XMLField f = field ? integer<R>(name, field) : XMLField{};
        f.name = std::move(name);
        f.type = Type::Int;
        f.setter = [setter](XMLParser& p, const std::string& v) { (static_cast<R&>(p).*setter)(xmltext::toInt(v)); };
        return f;
    }
    template <class R>
    static XMLField textSetter(std::string name, void (R::*setter)(const std::string&), std::string R::*field = nullptr) {
        XMLField f = field ? text<R>(name, field) : XMLField{};
        f.name = std::move(name);
        f.type = Type::Text;
        f.setter = [setter](XMLParser& p, const std::string& v) { (static_cast<R&>(p).*setter)(v); };
        return f;
    }
    // A list of child records of class C.
    template <class R, class C>
    static XMLField list(std::string name, std::vector<std::shared_ptr<C>> R::*field) {
        XMLField f;
        f.name = std::move(name);
        f.type = Type::List;
        f.append = [field](XMLParser& p, std::shared_ptr<XMLParser> child) {
            auto typed = std::dynamic_pointer_cast<C>(child);
            if (!typed) throw std::logic_error("record list field " + std::string("is not a list of this element's class"));
            (static_cast<R&>(p).*field).push_back(std::move(typed));
        };
        return f;
    }

private:
    template <class R, class F>
    static XMLField direct(std::string name, Type type, F write) {
        XMLField f;
        f.name = std::move(name);
        f.type = type;
        f.assign = [write](XMLParser& p, const std::string& v) { write(static_cast<R&>(p), v); };
        return f;
    }
};

using XMLFieldTable = std::vector<XMLField>;

class XMLParser {
public:
    using NodeFactory = std::function<std::shared_ptr<XMLParser>(const pugi::xml_node&)>;

    virtual ~XMLParser() = default;

    // Element name as written in the XML -> the record class built from such an element. The
    // model root registers its record classes here before any element with children is filled.
    static std::unordered_map<std::string, NodeFactory> nodeClassMap;

    template <class C>
    static void registerNode(const std::string& elementName) {
        nodeClassMap[elementName] = [](const pugi::xml_node& node) { return std::make_shared<C>(node); };
    }

protected:
    XMLParser() = default;

    // Fills this record from element (a null element changes nothing), using the table of its fields.
    void fill(const pugi::xml_node& element, const XMLFieldTable& fields);
};
