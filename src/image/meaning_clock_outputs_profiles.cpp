// How the fields of pages 14, 32 to 49 are shown and stored: captions, generated list
// items and the rules of their controls.

#include "image/field_meaning.h"

namespace zel {

std::vector<FieldPresentation> clockOutputProfilePresentations()
{
    return {};
}

} // namespace zel
