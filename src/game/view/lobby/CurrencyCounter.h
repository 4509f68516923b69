#pragma once
// The lobby's coin counter: a button showing one number property of the player, counting to each new
// value; a tap opens the coin shop. Built once by the lobby.
#include "engine/view/common/ImageButton.h"

#include <memory>
#include <string>

namespace pf {
class TextField;
}

class CurrencyCounter : public ImageButton {
public:
    // Throws std::invalid_argument when the player has no property of that name.
    CurrencyCounter(const std::string& type, const std::string& counterTexture, bool withPlus = false,
                    double valueOffset = 0);
    ~CurrencyCounter() override;

    int set_value(int v);
    int get_value() const { return _currentValue; }
    double value() const { return _currentValue; }
    void setValue(double v) { set_value(static_cast<int>(v)); }
    void updateCurrency();
    void onUpdate();

    std::string type;
    std::shared_ptr<pf::TextField> value_text;
    std::shared_ptr<ImageButton> plusBtn;
    int counterTarget = -1;

private:
    int current() const;
    int _currentValue = 0;
};
