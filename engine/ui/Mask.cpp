/*
 * Registers no fields, since the component declares none of its own.
 */
#include "engine/ui/Mask.h"

namespace nocta {

void Mask::Describe(TypeBuilder<Mask>&) {}

}  // namespace nocta
