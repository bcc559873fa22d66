#pragma once
// The picture store and the sounds: every built-in picture by name, as a picture control of the
// hidden store form, and every wave resource as bytes. Each picture exists once and is shared by
// every control that shows it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "media/names.h"
#include "toolkit/form.h"

// The hidden picture store. It is never shown; it only holds picture controls.
class frmMedia {
public:
    frmMedia();

    // The store's picture control of the given name; its Picture is what other controls show.
    const ui::Image& control(std::string_view name) const;
    const ui::PictureRef& picture(std::string_view name) const { return control(name).Picture; }
    // Frame `index` of "animation1", "animation2" or "animation3".
    const ui::Image& frame(std::string_view array, std::int16_t index) const;
    int frameCount(std::string_view array) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::unique_ptr<ui::Image>, NameHash, std::equal_to<>> controls_;
    // Three arrays, looked up at every read-out tick: side by side, not in a tree.
    struct FrameArray {
        std::string name;
        std::vector<const ui::Image*> frames;
    };
    std::vector<FrameArray> frames_;
    const FrameArray* frameArray(std::string_view name) const;
};

namespace media {

// One shared picture per built-in picture resource, the store's and the main window's alike.
const ui::PictureRef& sharedPicture(std::string_view name);

// The complete file image of a built-in wave (or any other) resource.
std::span<const std::uint8_t> resource(std::string_view name);

}  // namespace media
