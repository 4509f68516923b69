// The XML data files the game reads: the experience table (through the record filler, with the
// catalogue's record classes registered as the model does) and the application descriptor.
#include "FuzzSupport.h"

#include "engine/model/XMLParser.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/LevelGroupData.h"
#include "game/model/data/XPData.h"
#include "platform/runtime/AppDescriptor.h"
#include "platform/support/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const bool registered = [] {
        XMLParser::registerNode<LevelData>("Level");
        XMLParser::registerNode<XPData>("XPConfig");
        return true;
    }();
    (void)registered;
    const std::string text = fuzz::text(data, size);
    if (const pf::XmlDocument doc = pf::Xml::parse(text, "fuzz")) {
        PlayerModel player(doc->document_element());
        (void)player.xpconfigLen;
        LevelGroupData group(doc->document_element());
        (void)group.level.size();
    }
    (void)pf::AppDescriptor::fromText(text, "fuzz");
    return 0;
}
