// Every text of the game, in the box it is shown in: no word is broken inside (a word too wide for
// its box shrinks the whole text instead), with the texts that change filled as the game fills them.
#include "ShellFixture.h"

#include "game/model/Model.h"
#include "game/model/ShopModel.h"
#include "game/view/Game.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/popups/Loading.h"
#include "game/view/popups/PopupAlert.h"
#include "game/view/popups/PopupConfirm.h"
#include "game/view/popups/PopupLeave.h"
#include "game/view/popups/PopupLevelUp.h"
#include "game/view/popups/PopupPause.h"
#include "game/view/popups/PopupPurchaseConfirm.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/PopupRate.h"
#include "game/view/popups/PopupShopNew.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/Level.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The words of the field's text whose letters do not all stand on one line.
std::vector<std::string> brokenWords(pf::TextField& field) {
    std::vector<std::string> broken;
    // A field whose font is not registered yields no broken words, because there are no glyphs to
    // compare.
    auto font = pf::BitmapFont::get(field.fontName());
    if (!font) return broken;
    const auto& glyphs = field.glyphs();
    // Index into the laid-out glyphs, which is walked in step with the characters. A character
    // that takes no entry there must be skipped below without moving it, or each later letter
    // would be compared with the wrong line.
    size_t next = 0;
    std::string word;
    double line = 0;
    bool split = false, inWord = false;
    // Closes the current word and resets the state. Calling it with no word open, as between two
    // spaces, records nothing.
    auto endWord = [&] {
        if (inWord && split) broken.push_back(word);
        word.clear();
        inWord = split = false;
    };
    for (uint32_t c : pf::TextLayout::decodeUtf8(field.text())) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            endWord();
            continue;
        }
        // With colour switching on, a hash marks a colour change and is not drawn. It does not end
        // the word either, so "#HE#LLO" is checked as the one word HELLO.
        if (field.enableColorSwitch() && c == '#') continue;
        if (!font->hasGlyph(c) || next >= glyphs.size()) continue;
        const auto& g = glyphs[next++];
        // A glyph without a texture uses up its entry but shows nothing, so it neither starts a
        // word nor counts as a break.
        if (!g.glyph->texture) continue;
        // Compares each letter with the one before it in the same word. If LEA stands on one line
        // and VE on the next, the V sets the flag and LEAVE is reported once, however many more
        // lines it spans.
        if (inWord && g.lineMiddle != line) split = true;
        line = g.lineMiddle;
        inWord = true;
        // Only the failure message uses the collected word, so a character outside ASCII may
        // become a question mark without affecting the check.
        word += c < 0x80 ? char(c) : '?';
    }
    // The last word usually has no whitespace after it to close it.
    endWord();
    return broken;
}

// Walks depth first from the object itself through its children. Visibility is not tested, so
// fields that are hidden at the moment are checked too.
void eachTextField(pf::DisplayObject& o, const std::function<void(pf::TextField&)>& visit) {
    if (auto* field = dynamic_cast<pf::TextField*>(&o)) visit(*field);
    if (auto* container = dynamic_cast<pf::DisplayObjectContainer*>(&o))
        for (int i = 0; i < container->numChildren(); ++i) eachTextField(*container->getChildAt(i), visit);
}

}  // namespace

using TextFit = ShellTest;

TEST_F(TextFit, NoWordOfTheGamesTextsBreaksInsideItsBox) {
    // The texts that change, filled as the game fills them.
    Popups::LEAVE->init("Oh no", "YOUR PUZZLE IS STILL NOT COMPLETE! ARE YOU SURE YOU WANT TO LEAVE?", "Leave", "Stay");
    Popups::RATE->ask({"Thank you!", "If you like playing, please take a moment to give us 5 stars", "Okey!", "Later",
                       "I don't like it"},
                      nullptr);
    // The walk only goes down through children, so popups are listed as roots of their own next to
    // the game. PURCHASE_CONFIRM is missing here because its texts depend on the product, and the
    // loop at the end checks it once for each.
    std::vector<pf::DisplayObject*> roots = {&game->game()};
    for (pf::DisplayObject* popup :
         std::initializer_list<pf::DisplayObject*>{Popups::LOADING.get(), Popups::ALERT.get(), Popups::CONFIRM.get(),
                                                   Popups::LEAVE.get(), Popups::SHOP.get(), Popups::PUZZLE_COMPLETE.get(),
                                                   Popups::PAUSE.get(), Popups::LEVEL_UP.get(), Popups::RATE.get()})
        roots.push_back(popup);
    int fields = 0;
    auto check = [&fields](pf::TextField& field) {
        ++fields;
        for (const std::string& word : brokenWords(field))
            ADD_FAILURE() << "\"" << word << "\" is broken inside in the text \"" << field.text() << "\" ("
                          << field.boxWidth() << " by " << field.boxHeight() << ", " << field.fontName() << " "
                          << field.fontSize() << ")";
    };
    for (pf::DisplayObject* root : roots) eachTextField(*root, check);
    for (const auto& product : game->model().shop->products) {
        Popups::PURCHASE_CONFIRM->set_product(product);
        eachTextField(*Popups::PURCHASE_CONFIRM, check);
    }
    // Guards against an empty pass: if the walk found no fields, nothing above would fail. The
    // purchase popup's fields count again for each product.
    EXPECT_GT(fields, 40);
}
