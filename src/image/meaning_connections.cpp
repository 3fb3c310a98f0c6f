// How the fields of pages 1 to 13 are shown and stored: captions, generated list
// items and the rules of their controls.

#include "image/field_meaning.h"

namespace zel {

std::vector<FieldPresentation> connectionPresentations()
{
    return {};
}

} // namespace zel
