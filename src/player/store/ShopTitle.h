// A store page's title picture: hidden when the page has none, else shown at its natural size.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace swish {

class UiImage;

class ShopTitle : public Behaviour {
public:
    UiImage* titleImage = nullptr;
    std::string titleSprite;  // registered picture name; empty for none

    void OnEnable() override;
};

}  // namespace swish
