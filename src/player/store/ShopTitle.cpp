/*
 * Refreshes a page's title picture each time the title is enabled; a name that finds no sprite
 * hides the image just as an empty name does.
 */
#include "player/store/ShopTitle.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

namespace swish {

void ShopTitle::OnEnable() {
    if (!titleImage) return;
    const Sprite sprite = titleSprite.empty() ? Sprite{} : Sprites::Find(titleSprite);
    titleImage->gameObject()->SetActive(static_cast<bool>(sprite));
    if (!sprite) return;
    titleImage->sprite = sprite;
    titleImage->SetNativeSize();
}

}  // namespace swish
