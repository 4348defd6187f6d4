/*
 * Builds the label text by putting a sprite tag, named after the currency's enum name, directly
 * behind the count.
 */
#include "ui/widgets/ResourceItem.h"

#include "platform/io/Format.h"

namespace fl {

std::string ResourceItem::Compose(float count, GameParamType type) {
    return Format("{0}<sprite name={1}>", count, EnumName(type));
}

void ResourceItem::Show(float count, GameParamType type) {
    if (_text)
        _text->SetText(Compose(count, type));
}

}  // namespace fl
