// How the fields of pages 15 to 31, 50 are shown and stored: captions, generated list
// items and the rules of their controls.

#include "image/field_meaning.h"

namespace zel {

std::vector<FieldPresentation> inputPowerSystemPresentations()
{
    return {};
}

} // namespace zel
