#pragma once
// The wait overlay: a spinner and "PLEASE WAIT", shown through the popup registry while an advert,
// a purchase or a server answer is awaited. Not a popup window: a tap beside it does not close it.
// The registry builds it once; it fades in each time it is added to the display and out when removed.
#include "engine/view/common/PopScale.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace pf {
class TextField;
}
class LoadingRotator;

class Loading : public pf::Sprite, public PopScale {
public:
    Loading();
    ~Loading() override;

    std::shared_ptr<LoadingRotator> rotator;
    std::shared_ptr<pf::TextField> loadingText;

private:
    void onAdded();
    void onRemoved();

    pf::ListenerId addedListener_ = 0;
    pf::ListenerId removedListener_ = 0;
};
