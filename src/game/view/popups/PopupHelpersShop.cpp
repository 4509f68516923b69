/*
 * Lays out the whole helper shop in its constructor: caption, three packs, then a side panel with
 * the product tile. It overrides none of the popup's show or close steps, so whatever must change
 * between showings is up to the packs and the tile.
 */
#include "game/view/popups/PopupHelpersShop.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "game/model/PlayerModel.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/PowerupPack.h"
#include "game/view/popups/ShopProductNew.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale9Image.h"

PopupHelpersShop::PopupHelpersShop() : Popup({.title = "HELPERS", .width = 420, .height = 280}) {
    if (titleBG) titleBG->setScaleX(0.85);
    popScaleAmount = 1.7;
    closeSound = "sfx_swoosh";

    text = view::text(420, 80, "USE HELPERS TO COMPLETE YOUR PUZZLES\nFASTER FOR MAXIMUM REWARD!", "font_flat", 20,
                      0x622626, true);
    text->setLeading(-5);
    text->alignPivot();
    text->setPosition(210, 63);
    addChild(text);

    const struct {
        int id;
        double x;
    } places[] = {{PlayerModel::PU_ID_MAGNET, 33}, {PlayerModel::PU_ID_EDGES, 151}, {PlayerModel::PU_ID_ROTATE, 270}};
    for (const auto& place : places) {
        auto pack = std::make_shared<PowerupPack>(place.id);
        pack->setPosition(place.x, 89);
        addChild(pack);
        packs.push_back(pack);
    }

    bg = GameAssets::scale9Image("popupBG_bright", pf::Rectangle(43, 36, 4, 190));
    bg->setSize(182, 235);
    bg->setPosition(362, 29);
    // Index 0 puts the panel behind the popup's own background; it spans x 362 to 544, so only the
    // part beyond the 420-wide popup stands out.
    addChildAt(bg, 0);
    product = std::make_shared<ShopProductNew>(ShopProductNew::catalogueProduct(PRODUCT), false);
    product->productPurchaseSource = "Helper Shop";
    product->setPosition(417, 39);
    addChild(product);
    // Adding the button again lifts it above the packs and the tile.
    addChild(btn_x);
}

PopupHelpersShop::~PopupHelpersShop() = default;
