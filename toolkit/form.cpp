/*
 * Routes clicks and elapsed time to a form's controls and timers, and ends the program through its
 * services. Controls and timers are held as plain pointers, so they must outlive the form's use of
 * them. Once ended_ is set, no further click, timer or unload handler starts here.
 */
#include "toolkit/form.h"

namespace ui {

Control* Form::controlAt(int x, int y) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it)
        if ((*it)->Visible && (*it)->contains(x, y)) return *it;
    return nullptr;
}

void Form::click(int x, int y) {
    if (ended_) return;
    Control* target = controlAt(x, y);
    // A control without a handler still blocks the ones beneath it.
    if (!target || !target->onClick) return;
    target->onClick();
    needsRedraw = true;
}

Cursor Form::cursorAt(int x, int y) const {
    const Control* target = controlAt(x, y);
    return target ? target->cursor : Cursor::Arrow;
}

void Form::add(Control& control) {
    control.form_ = this;
    control.place_ = std::uint16_t(stacking_.size());
    stacking_.push_back(&control);
    changedAt_.push_back(0);
}

void Control::changed() {
    if (form_) form_->changedAt_[place_] = ++form_->changes_;
}

void Form::load() {
    const std::uint64_t now = services_.ticksMs();
    for (Timer* timer : timers_) timer->nextDue_ = now + timer->Interval;
    if (onLoad) onLoad();
    needsRedraw = true;
}

void Form::runTimers() {
    if (ended_) return;
    for (Timer* timer : timers_) {
        const std::uint64_t now = services_.ticksMs();
        if (!timer->Enabled || timer->Interval == 0 || now < timer->nextDue_) continue;
        // Keep the timer's cadence, but fire once however many intervals have gone by.
        const std::uint64_t late = now - timer->nextDue_;
        // Due at 1000 with interval 300, run at 1700: late is 700, three intervals are added, and
        // the next tick is 1900. Moved before the handler, so a nested call cannot repeat the
        // tick.
        timer->nextDue_ += (late / timer->Interval + 1) * timer->Interval;
        if (timer->onTimer) timer->onTimer();
        needsRedraw = true;
        if (ended_) return;
    }
}

std::optional<std::uint64_t> Form::nextDeadline() const {
    std::optional<std::uint64_t> next;
    for (const Timer* timer : timers_)
        if (timer->Enabled && timer->Interval != 0 && (!next || timer->nextDue_ < *next)) next = timer->nextDue_;
    return next;
}

void Form::close() {
    if (closing_ || ended_) return;
    // Set before the handler, which may yield and let another close arrive.
    closing_ = true;
    if (onUnload) onUnload();
    end();
}

void Form::end() {
    if (ended_) return;
    ended_ = true;
    services_.endProgram();
}

}  // namespace ui
