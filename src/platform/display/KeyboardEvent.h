#pragma once
// A key pressed or released, raised on the stage. Key codes follow the common desktop convention:
// letters are their upper-case character codes (A = 65), digits of the main row their character
// codes (1 = 49), and the rest as listed in Keyboard below.
#include "platform/display/Event.h"

#include <cstdint>

namespace pf {

struct Keyboard {
    static constexpr uint32_t BACKSPACE = 8;
    static constexpr uint32_t TAB = 9;
    static constexpr uint32_t ENTER = 13;
    static constexpr uint32_t SHIFT = 16;
    static constexpr uint32_t CONTROL = 17;
    static constexpr uint32_t ALTERNATE = 18;
    static constexpr uint32_t ESCAPE = 27;
    static constexpr uint32_t SPACE = 32;
    static constexpr uint32_t LEFT = 37;
    static constexpr uint32_t UP = 38;
    static constexpr uint32_t RIGHT = 39;
    static constexpr uint32_t DOWN = 40;
    static constexpr uint32_t DELETE = 46;
    static constexpr uint32_t BACK = 0x01000016;  // the phone's back button
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(const char* type, uint32_t keyCode, uint32_t charCode, bool ctrlKey, bool altKey, bool shiftKey)
        : Event(type), keyCode_(keyCode), charCode_(charCode), ctrlKey_(ctrlKey), altKey_(altKey), shiftKey_(shiftKey) {}

    static KeyboardEvent* from(Event& event) { return dynamic_cast<KeyboardEvent*>(&event); }

    uint32_t keyCode() const { return keyCode_; }
    uint32_t charCode() const { return charCode_; }
    bool ctrlKey() const { return ctrlKey_; }
    bool altKey() const { return altKey_; }
    bool shiftKey() const { return shiftKey_; }

private:
    uint32_t keyCode_;
    uint32_t charCode_;
    bool ctrlKey_;
    bool altKey_;
    bool shiftKey_;
};

}  // namespace pf
