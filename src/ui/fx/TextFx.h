/*
 * Writes a text into the effect's label and returns the effect, so calls can be chained.
 */
#pragma once

#include <string>

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/fx/BaseFx.h"

namespace fl {

// An effect that floats a short text.
class TextFx final : public BaseFx {
    FL_COMPONENT(TextFx)

public:
    // Without a label the text is dropped. This overload would hide the base Init, hence the using
    // declaration.
    TextFx* Init(const std::string& text) {
        if (_tmp)
            _tmp->SetText(text);
        return this;
    }
    using BaseFx::Init;

    void Fields(FieldVisitor& v) override { v("_tmp", _tmp); }

private:
    Ref<TextLabel> _tmp;
};

}  // namespace fl
