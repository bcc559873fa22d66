/*
 * Turns the built-in resource table into shared bitmaps, then wraps the store's part of them in
 * invisible image controls that are found by name. The frame arrays are built last, as lists of
 * pointers to controls already in the map. Lookups of an unknown control or frame end in ui::fail,
 * and the code after it relies on that call not returning.
 */
#include "media/catalogue.h"

#include <string>

#include "toolkit/fail.h"

namespace {
// The store's own pictures: everything but the main window's design pictures, icon and cursor.
bool inStore(const media::ResourceSpec& spec) {
    if (!media::isPicture(spec)) return false;
    const std::string_view n = spec.name;
    // The underscore matters: "imgk1_1" matches the "imgk" prefix, while the main window's
    // "img_kgrid" and "img_k_back" do not.
    return n.starts_with("imgfed") || n.starts_with("imgk") || n == "hit_img" || n == "miss_img" ||
           n.starts_with("img_debris") || n == "imgBlank" || n == "img_win" || n == "img_lose" ||
           n.starts_with("animation");
}
}  // namespace

namespace media {

const ui::PictureRef& sharedPicture(std::string_view name) {
    // Made once for the whole program; controls hold references into it.
    static const std::vector<ui::PictureRef> pictures = [] {
        std::vector<ui::PictureRef> all;
        const auto specs = resourceSpecs();
        for (std::size_t i = 0; i < specs.size(); ++i) {
            // Sounds, the font and the icon list get a null entry, so that positions here stay
            // equal to specIndex(): "imgk1_1" is entry 26 in both. A scale that was not drawn
            // gives an empty span.
            all.push_back(isPicture(specs[i]) ? std::make_shared<const ui::Bitmap>(
                                                    ui::Bitmap{specs[i].name,
                                                               specs[i].width,
                                                               specs[i].height,
                                                               resourceBytes(i),
                                                               {resourceBytesAt(i, 2), resourceBytesAt(i, 3)}})
                                              : nullptr);
        }
        return all;
    }();
    const ui::PictureRef& picture = pictures[specIndex(name)];
    if (!picture) ui::fail(std::string(name) + " is not a picture");
    return picture;
}

std::span<const std::uint8_t> resource(std::string_view name) { return resourceBytes(specIndex(name)); }

}  // namespace media

frmMedia::frmMedia() {
    for (const auto& spec : media::resourceSpecs()) {
        if (!inStore(spec)) continue;
        const ui::PictureRef& picture = media::sharedPicture(spec.name);
        auto image = std::make_unique<ui::Image>(std::string(spec.name), 0, 0, spec.width, spec.height, picture);
        image->Visible = false;
        controls_.emplace(std::string(spec.name), std::move(image));
    }
    for (const auto& array : media::frameArraySpecs()) {
        auto& frames = frames_.emplace_back(FrameArray{std::string(array.name), {}}).frames;
        for (int i = 0; i < array.frames; ++i) {
            // at() throws if inStore() left the frame out, so both must agree on names such as
            // "animation1_0". The pointer kept below stays valid because the map owns each image
            // through a unique_ptr.
            ui::Image& image = *controls_.at(media::frameName(array.name, i));
            image.Index = std::int16_t(i);
            frames.push_back(&image);
        }
    }
}

const ui::Image& frmMedia::control(std::string_view name) const {
    const auto it = controls_.find(name);
    if (it == controls_.end()) ui::fail("the picture store has no " + std::string(name));
    return *it->second;
}

const frmMedia::FrameArray* frmMedia::frameArray(std::string_view name) const {
    for (const FrameArray& array : frames_)
        if (array.name == name) return &array;
    return nullptr;
}

const ui::Image& frmMedia::frame(std::string_view array, std::int16_t index) const {
    const FrameArray* found = frameArray(array);
    // The sign is tested before the cast, which would turn -1 into a huge index. "animation1" has
    // 5 frames, so 0 to 4 pass and 5 fails.
    if (!found || index < 0 || std::size_t(index) >= found->frames.size())
        ui::fail("no frame " + std::to_string(index) + " of " + std::string(array));
    return *found->frames[std::size_t(index)];
}

int frmMedia::frameCount(std::string_view array) const {
    const FrameArray* found = frameArray(array);
    // Unlike frame(), an unknown array is no failure here but counts as 0 frames.
    return found ? int(found->frames.size()) : 0;
}
