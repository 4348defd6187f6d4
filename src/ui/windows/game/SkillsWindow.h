#pragma once

#include <vector>

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/game/SkillsWindowItem.h"

namespace fl {

// The upgrades bought with soft currency, opened by the HUD's skills button. Each row shows
// its price afresh whenever the window opens.
class SkillsWindow final : public BaseWindow {
    FL_COMPONENT(SkillsWindow)

public:
    SkillsWindow() = default;
    SkillsWindow(const SkillsWindow& other) : BaseWindow(other), _items(other._items), _title(other._title) {}

    void Init() override;
    void Open(const EventArgs& list) override;
    void UpdateLocalization() override;

    std::vector<SkillsWindowItem*> Items() const;

    void Fields(FieldVisitor& v) override {
        BaseWindow::Fields(v);
        v("_items", _items);
        v("_title", _title);
    }

private:
    std::vector<Ref<SkillsWindowItem>> _items;
    Ref<TextLabel> _title;
};

}  // namespace fl
