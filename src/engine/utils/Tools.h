#pragma once
// The layout and utility toolbox every view and model reaches statically: the design space and the
// screen's shape (ratio constants and the viewport), the liquid layout of edge-docked objects,
// centring and whole-number sizes, random numbers and the number and price texts. The application
// entry constructs one Tools object as (720, 1280, portrait) before the display list starts; it lives
// for the whole run as the listener of s_resize.
#include "engine/utils/DynamicIterator.h"
#include "signals/Signal0.h"
#include "signals/Signal2.h"
#include "platform/display/Rectangle.h"
#include "platform/ui/ListCollection.h"

#include <memory>
#include <string>
#include <vector>

namespace pf {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class TouchEvent;
}  // namespace pf

struct LiquidObject;

class Tools {
public:
    // The design space. The class defaults are those of a landscape space; the constructor sets them.
    static int SCREEN_WIDTH;
    static int SCREEN_HEIGHT;
    static bool IS_PORTRAIT;
    // Width of a 4:3 frame of the default design height (720 x 4/3); never recomputed.
    static double SQUARE_RATIO_WIDTH;
    static double LIQUID_MAX_OFFSET;

    // 0 on screens of 4:3 or squarer, 1 on 16:9 or longer, linear in between.
    static double howWideIsScreen;
    static double howSquareIsScreen;

    static int liquidPad;
    static std::vector<LiquidObject> liquidObjects;

    // Raised by the application entry on every stage resize (width, height), then s_afterResize.
    static Signal2<int, int> s_resize;
    static Signal0 s_afterResize;

    // Copied from the model's release flag at start-up; the debug drag tool works only when false.
    static bool release;

    Tools(int stageWidth = 0, int stageHeight = 0, bool isPortrait = false);
    ~Tools();
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

    // The liquid layout, run on every stage resize.
    void onResize(int w, int h);

    // Screen shape, from the long side over the short side.
    static void calculateScreenRatio(double screenWidth, double screenHeight);
    static double clampValueByScreenRatio(double valueForWideScreen, double valueForSquareScreen);
    static int clampValueByScreenRatioInt(double valueForWideScreen, double valueForSquareScreen);
    // The rectangle of the device screen (pixels) onto which the design space is drawn.
    static pf::Rectangle calculateViewportRectangle(int screenWidth, int screenHeight);
    // Registers o with the liquid layout at its current x; any side but "left" docks right.
    static void liquify(const std::shared_ptr<pf::DisplayObject>& o, const std::string& toWhichSide);

    // Layout.
    static void center(pf::DisplayObject& o, bool centerPivot = false, bool onlyOnX = false, bool onlyOnY = false,
                       int presetWidth = -1, int presetHeight = -1);
    static void setImagePadding(pf::Image& img, double uPad = 0.0, double vPad = 0.0);
    static void setVisible(pf::DisplayObject* o, bool isVisible);
    static void setVisible(const std::shared_ptr<pf::DisplayObject>& o, bool isVisible) { setVisible(o.get(), isVisible); }
    static void roundAll(pf::DisplayObject& o);
    static void roundPivot(pf::DisplayObject& o);

    // Random numbers: a uniform real in [from, to), by default rounded to the nearest whole number
    // (halves up), so each end of a whole range is half as likely as a value inside it.
    static double random(double from, double to, bool round = true);
    static int randomInt(int from, int to);

    // Number, price and label texts. upper: the text with its ASCII letters upper-cased (labels and titles).
    static std::string upper(std::string text);
    static std::string numberToK(long long val);
    static std::string numberAddZero(long long val);
    static std::string formatCurrency(long long cents, bool removeZeros = true, const std::string& currencyPrefix = "");
    static double roundFloat(double number, int precision = 2);

    // Lists.
    static void populateArray(std::vector<int>& a, int valMin, int valMax, bool clear = true);
    template <class T>
    static T& completeArgs(T& params) { return params; }
    // Tells the list that every item changed, index by index, so the controls showing them redraw.
    template <class T>
    static void updateAllListItems(pf::ListCollection<T>& list) {
        for (int i = 0; i < list.length(); ++i) {
            if (auto item = list.getItemAt(i)) list.setItemAt(*item, i);
        }
    }
    // An iterator over a list's elements or a plain object's field values.
    static DynamicIterator iter(const nlohmann::ordered_json& obj) { return DynamicIterator(obj); }

    // Debug drag tool: lets a developer move (or, with Ctrl, resize) views and read their place in
    // the log. Inert while release is true.
    static void dragAll(pf::DisplayObjectContainer& container);
    static void drag(const std::shared_ptr<pf::DisplayObject>& o);
    static void onTouch(pf::TouchEvent& event);

    // Truncation toward zero of layout numbers.
    static int cut(double v);

private:
    // Shifts every registered liquid object by liquidPad from its registered x.
    static void moveLiquidObjects();
};
