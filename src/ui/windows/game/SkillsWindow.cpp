/*
 * Drives the rows of the upgrades window, setting them up with the window and redrawing them
 * before it opens. Both loops go through Items, which skips references that resolve to nothing, so
 * callers get only usable pointers.
 */
#include "ui/windows/game/SkillsWindow.h"

#include "content/PrettyPrint.h"

namespace fl {

void SkillsWindow::Init() {
    for (SkillsWindowItem* item : Items()) item->Init();
    BaseWindow::Init();
}

void SkillsWindow::Open(const EventArgs& list) {
    for (SkillsWindowItem* item : Items()) item->Redraw();
    BaseWindow::Open(list);
}

void SkillsWindow::UpdateLocalization() {
    if (TextLabel* title = _title.Get()) title->SetText(PrettyPrint::ToLocalized("SKILLS_TITLE"));
}

std::vector<SkillsWindowItem*> SkillsWindow::Items() const {
    std::vector<SkillsWindowItem*> items;
    for (const Ref<SkillsWindowItem>& item : _items) {
        if (SkillsWindowItem* live = item.Get()) items.push_back(live);
    }
    return items;
}

}  // namespace fl
