#pragma once
// Where a render backend keeps its uploaded copy of a mesh or texture, next to the data itself, so
// the upload is made once and redone only when the data's version changes. Dropping the resource
// hands its GPU objects back to the backend that made them.

#include <cstdint>
#include <memory>

namespace Engine
{

class GpuResource
{
public:
    virtual ~GpuResource() = default;
};

struct GpuSlot
{
    std::shared_ptr<GpuResource> Resource;
    uint64_t UploadedVersion = 0;
};

} // namespace Engine
