#pragma once

namespace launcher {

// Resource id of the host program's image inside the helper (RCDATA). Shared by the
// resource script and the code that writes the image out.
#define LANCHE_HOST_IMAGE_RESOURCE 201

}  // namespace launcher
