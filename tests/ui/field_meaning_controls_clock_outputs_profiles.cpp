// Controls of the field-meaning consistency test that are not widgets of their own.
#include "field_meaning_controls.h"

namespace zel::test {

std::optional<ControlAccess> clockOutputProfileControl(SectionPanel& panel, const FieldEntry& entry)
{
    Q_UNUSED(panel);
    Q_UNUSED(entry);
    return std::nullopt;
}

} // namespace zel::test
