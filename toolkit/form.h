#pragma once
// A small retained window toolkit: pictures shared between image controls, one kind of label,
// control arrays addressed by Index, timers, a stacking order with hit-testing, and the form's
// load, unload, close and end. It draws nothing itself: a back end reads the controls to draw
// them and feeds clicks, timer deadlines and the close box in.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/fail.h"
#include "toolkit/services.h"

namespace ui {

// A decoded-on-demand picture: the encoded file image it comes from and its size. The back end
// keys what it makes of it on this object.
struct Bitmap {
    std::string_view name;
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> encoded;
    // The same picture drawn at 2x and 3x its size, where the program carries it; empty otherwise.
    std::array<std::span<const std::uint8_t>, 2> larger{};
    std::span<const std::uint8_t> encodedAt(int scale) const {
        return scale == 1                 ? encoded
               : scale >= 2 && scale <= 3 ? larger[std::size_t(scale - 2)]
                                          : std::span<const std::uint8_t>{};
    }
};
// A control's picture: shared, never copied; empty means the control draws nothing.
using PictureRef = std::shared_ptr<const Bitmap>;

// Colours are 0x00BBGGRR.
using Colour = std::uint32_t;

enum class ControlKind : std::uint8_t { Image, Label };
enum class Cursor : std::uint8_t { Arrow, Hand };

class Control;
class Form;

// A property of a control that shows in the window. Setting it to something else tells the form
// that the control changed, so that the back end looks again at only the controls that did. It
// reads as the value it holds.
template <typename T>
class Drawn {
public:
    Drawn(Control& owner, T value = T{}) : owner_(owner), value_(std::move(value)) {}
    Drawn(const Drawn&) = delete;
    Drawn& operator=(const Drawn& other) { return *this = other.value_; }
    Drawn& operator=(T value);

    const T& value() const { return value_; }
    operator const T&() const { return value_; }
    explicit operator bool() const requires(!std::is_same_v<T, bool>) { return bool(value_); }
    const T& operator->() const { return value_; }  // a picture's own members, through its pointer
    auto get() const requires requires(const T& pointer) { pointer.get(); }
    { return value_.get(); }
    decltype(auto) operator*() const { return *value_; }
    friend bool operator==(const Drawn& a, const T& b) { return a.value_ == b; }
    friend bool operator==(const Drawn& a, const Drawn& b) { return a.value_ == b.value_; }

private:
    Control& owner_;
    T value_;
};

class Control {
public:
    Control(ControlKind kind, std::string name, int left, int top, int width, int height)
        : kind(kind), name(std::move(name)), left(*this, left), top(*this, top), width(width), height(height) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    bool contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }

    const ControlKind kind;
    const std::string name;
    Drawn<int> left, top;  // its place, which a change of redraws before and after
    int width, height;
    std::int16_t Index = -1;  // position within its control array, -1 when in none
    Drawn<bool> Visible{*this, true};
    Cursor cursor = Cursor::Arrow;
    std::function<void()> onClick;  // empty: clicks on the control do nothing

private:
    template <typename T>
    friend class Drawn;
    friend class Form;
    void changed();
    Form* form_ = nullptr;     // the form it was added to
    std::uint16_t place_ = 0;  // in the form's stacking order
};

template <typename T>
Drawn<T>& Drawn<T>::operator=(T value) {
    if (value_ == value) return *this;
    value_ = std::move(value);
    owner_.changed();
    return *this;
}

class Image : public Control {
public:
    Image(std::string name, int left, int top, int width, int height, PictureRef picture = {})
        : Control(ControlKind::Image, std::move(name), left, top, width, height), Picture(*this, std::move(picture)) {}
    Drawn<PictureRef> Picture;
};

class Label : public Control {
public:
    Label(std::string name, int left, int top, int width, int height)
        : Control(ControlKind::Label, std::move(name), left, top, width, height) {}
    Drawn<std::string> Caption{*this};
    Drawn<Colour> ForeColor{*this, 0x0000FFFF};
    // The text is centred and wrapped within the label's width, in the font the back end was given.
};

// Controls sharing one name, addressed by Index. An Index outside the array ends the program.
template <typename ControlType, std::size_t Count>
class ControlArray {
public:
    template <typename Make>
    explicit ControlArray(Make make) : elements_(build(make, std::make_index_sequence<Count>{})) {
        for (std::size_t i = 0; i < Count; ++i) elements_[i]->Index = std::int16_t(i);
    }
    ControlType& operator()(std::int16_t index) {
        if (index < 0 || std::size_t(index) >= Count) outOfBounds(index);
        return *elements_[std::size_t(index)];
    }
    const ControlType& operator()(std::int16_t index) const { return const_cast<ControlArray&>(*this)(index); }
    static constexpr std::size_t size() { return Count; }
    auto begin() { return elements_.begin(); }
    auto end() { return elements_.end(); }

private:
    template <typename Make, std::size_t... I>
    static std::array<std::unique_ptr<ControlType>, Count> build(Make& make, std::index_sequence<I...>) {
        return {make(std::int16_t(I))...};
    }
    [[noreturn]] static void outOfBounds(std::int16_t index) {
        fail("control array index " + std::to_string(index) + " out of bounds");
    }
    std::array<std::unique_ptr<ControlType>, Count> elements_;
};

class Timer {
public:
    Timer(std::string name, std::uint32_t intervalMs) : name(std::move(name)), Interval(intervalMs) {}
    const std::string name;
    std::uint32_t Interval;
    bool Enabled = true;
    std::function<void()> onTimer;

private:
    friend class Form;
    std::uint64_t nextDue_ = 0;
};

class Form {
public:
    explicit Form(Services& services) : services_(services) {}
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Services& services() { return services_; }

    // Stacking order: each control added lies above every control added before it.
    void add(Control& control);
    const std::vector<Control*>& controls() const { return stacking_; }
    // Each control's last change, by its place in the stacking order, numbered in turn from 1
    // (0: none since it was added); and the number of the last change of all.
    std::span<const std::uint64_t> changedAt() const { return changedAt_; }
    std::uint64_t changes() const { return changes_; }
    void addTimer(Timer& timer) { timers_.push_back(&timer); }

    // The topmost visible control under the pointer, or none.
    Control* controlAt(int x, int y) const;
    // A click at a pixel of the client area goes to the topmost visible control under the pointer.
    void click(int x, int y);
    // The cursor the pointer shows at a pixel: the hand only over a control that asks for it.
    Cursor cursorAt(int x, int y) const;

    // Runs the load event and starts the timers' clocks: call once, before the window is shown.
    void load();
    // Runs every timer that has fallen due by now, each at most once: ticks missed while a
    // handler ran are merged into one.
    void runTimers();
    // When the next timer falls due, on the services' clock; none when no timer runs.
    std::optional<std::uint64_t> nextDeadline() const;

    // Closes the window: runs the unload event once; a second close while closing does nothing.
    void close();
    // Lets every pending event be handled.
    void yield() { services_.yield(); }
    // Ends the program at once.
    void end();
    bool ended() const { return ended_; }
    // True from the start of close() on: the unload event is running or has run.
    bool closing() const { return closing_; }

    // Set when something drawn has changed since the back end last cleared it.
    bool needsRedraw = true;

    // What the back end shows beyond the controls: the title bar's text, the window's icon, the
    // pointer over controls that ask for the hand, and the font of every label.
    std::string Caption;
    PictureRef Icon;
    // The icon at each size a desktop may show, one size after another: its width, its height,
    // then its pixels row by row in ARGB (alpha not premultiplied), each a 32-bit little-endian word.
    std::span<const std::uint8_t> IconSizes;
    struct Pointer {
        PictureRef picture;
        int hotX = 0, hotY = 0;
    } HandCursor;
    std::span<const std::uint8_t> LabelFont;

protected:
    std::function<void()> onLoad;
    std::function<void()> onUnload;

private:
    Services& services_;
    friend class Control;
    std::vector<Control*> stacking_;
    std::vector<std::uint64_t> changedAt_;
    std::uint64_t changes_ = 0;
    std::vector<Timer*> timers_;
    bool closing_ = false;
    bool ended_ = false;
};

}  // namespace ui
