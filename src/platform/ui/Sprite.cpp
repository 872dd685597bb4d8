/*
 * Keeps one table of sprites by name for the whole program, and makes sprites that cover a full
 * image.
 */
#include "platform/ui/Sprite.h"

namespace swish {

namespace {
std::map<std::string, Sprite>& Table() {
    static std::map<std::string, Sprite> t;
    return t;
}
}  // namespace

Sprite Sprite::Whole(std::shared_ptr<const Image> image, std::string name) {
    Sprite s;
    // The size is read before the move below empties `image`.
    if (image) s.size = glm::vec2(image->width, image->height);
    s.texture = std::move(image);
    s.name = std::move(name);
    return s;
}

void Sprites::Register(const std::string& name, Sprite sprite) {
    // The key replaces any name the sprite came with.
    sprite.name = name;
    Table()[name] = std::move(sprite);
}

Sprite Sprites::Find(const std::string& name) {
    const auto it = Table().find(name);
    return it == Table().end() ? Sprite{} : it->second;
}

bool Sprites::Has(const std::string& name) { return Table().count(name) > 0; }
void Sprites::Clear() { Table().clear(); }

}  // namespace swish
