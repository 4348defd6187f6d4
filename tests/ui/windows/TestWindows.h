#pragma once

#include "ui/windows/BaseWindow.h"

namespace fl::test {

// A window that counts what the window system asks of it.
class TestWindow : public BaseWindow {
public:
    int opens = 0;
    int ticks = 0;
    EventArgs lastArgs;

    void Open(const EventArgs& list) override {
        ++opens;
        lastArgs = list;
        BaseWindow::Open(list);
    }
    void Tick(float) override { ++ticks; }
};

// The three kinds of window of the test scene; their flags come from the document.
class TestStackWindow final : public TestWindow {
    FL_COMPONENT(TestStackWindow)
};
class TestOverStackWindow final : public TestWindow {
    FL_COMPONENT(TestOverStackWindow)
};
class TestPlainWindow final : public TestWindow {
    FL_COMPONENT(TestPlainWindow)
};

}  // namespace fl::test
