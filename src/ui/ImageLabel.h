// A text with a picture beside it, the picture chosen by index (a currency icon with an amount).
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace swish {

class ImageLabel : public Behaviour {
public:
    Text* label = nullptr;
    UiImage* image = nullptr;
    std::vector<Sprite> sprites;

    void SetText(const std::string& str, int idx);
    void SetImage(int idx);
    void SetActive(bool active);
};

}  // namespace swish
