/*
 * Stores a built navigation mesh on disk and reads it back only if it can be shown to be whole and
 * to match the caller's key. Write serialises settings, area names, links and tile into a payload,
 * puts a header with size and checksum before it, and swaps the file in by a rename. Read checks
 * the header first, then parses the payload in the same order with bounds on the counts and
 * lengths. Last, TileIsSound walks the tile's sections, because Detour follows the indices in them
 * unchecked.
 */
#include "engine/navigation/NavMeshCacheFile.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine
{

namespace
{

// Eight characters without a terminator, so sizeof(Magic) is exactly the first 8 in HeaderSize.
constexpr char Magic[8] = {'M', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
// magic, version, key, payload size, payload checksum
constexpr size_t HeaderSize = 8 + 4 + 8 + 8 + 8;
// Far beyond any map's mesh: a larger size means a broken file, not one to allocate for.
constexpr uint64_t MaxPayload = 256ull * 1024 * 1024;
// Read compares stored counts and lengths with these limits before it sizes a container by them.
constexpr uint32_t MaxNames = 64;
constexpr uint32_t MaxNameLength = 256;
constexpr uint32_t MaxLinks = 1u << 20;

// 64-bit FNV-1a over single bytes. It depends on their order, so swapped bytes are noticed as well
// as changed ones.
uint64_t Checksum(const unsigned char* bytes, size_t size)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
    {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// Appends raw bytes in the machine's own byte order, without padding or type marks. The reader
// must therefore ask for the same types in the same order, which is why callers cast to
// fixed-width integers first.
class Writer
{
public:
    template <class T> void Put(const T& value) { PutBytes(&value, sizeof(T)); }
    void PutBytes(const void* data, size_t size)
    {
        const size_t at = m_Bytes.size();
        m_Bytes.resize(at + size);
        // An empty string or vector may hand over a null pointer, which memcpy must not be given
        // even for zero bytes.
        if (size > 0)
        {
            std::memcpy(m_Bytes.data() + at, data, size);
        }
    }
    std::vector<unsigned char>& Bytes() { return m_Bytes; }

private:
    std::vector<unsigned char> m_Bytes;
};

// Reads values out of a byte range; every read past the end fails and the reader stays failed.
class Reader
{
public:
    Reader(const unsigned char* data, size_t size) : m_Data(data), m_Size(size) {}
    // Copies instead of casting the pointer, because values are packed without alignment: the
    // settings take 10 * 4 + 1 = 41 bytes, so the count after them sits at an odd offset. On
    // failure the value and the offset stay as they were.
    template <class T> bool Get(T& value)
    {
        if (!Has(sizeof(T)))
        {
            return false;
        }
        std::memcpy(&value, m_Data + m_Offset, sizeof(T));
        m_Offset += sizeof(T);
        return true;
    }
    bool GetBytes(void* out, size_t size)
    {
        if (!Has(size))
        {
            return false;
        }
        std::memcpy(out, m_Data + m_Offset, size);
        m_Offset += size;
        return true;
    }
    // False after a failed read too, so it confirms both that the reads worked and that no bytes
    // are left over.
    bool AtEnd() const { return m_Ok && m_Offset == m_Size; }

private:
    bool Has(size_t size)
    {
        // m_Offset never passes m_Size, so the subtraction cannot wrap, while adding a huge size
        // to the offset could. Once m_Ok is false it stays false.
        m_Ok = m_Ok && size <= m_Size - m_Offset;
        return m_Ok;
    }

    const unsigned char* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
    bool m_Ok = true;
};

// Field order here and in GetSettings must stay the same. A change to either needs a new Version,
// so that Read refuses files in the old layout.
void PutSettings(Writer& out, const NavMeshBuildSettings& s)
{
    for (float value :
         {s.CellSize, s.CellHeight, s.AgentRadius, s.AgentHeight, s.AgentMaxClimb, s.AgentMaxSlope,
          s.MaxDropHeight, s.MaxJumpDistance, s.MaxJumpUp, s.LinkSampleSpacing})
    {
        out.Put(value);
    }
    out.Put(static_cast<uint8_t>(s.GenerateLinks ? 1 : 0));
}

bool GetSettings(Reader& in, NavMeshBuildSettings& s)
{
    float* fields[] = {&s.CellSize,      &s.CellHeight,       &s.AgentRadius,   &s.AgentHeight,
                       &s.AgentMaxClimb, &s.AgentMaxSlope,    &s.MaxDropHeight, &s.MaxJumpDistance,
                       &s.MaxJumpUp,     &s.LinkSampleSpacing};
    for (float* field : fields)
    {
        if (!in.Get(*field))
        {
            return false;
        }
    }
    uint8_t generate = 0;
    // Only 0 and 1 are ever written, so another value means the bytes are not a settings block.
    if (!in.Get(generate) || generate > 1)
    {
        return false;
    }
    s.GenerateLinks = generate == 1;
    return true;
}

// Takes 31 bytes: six floats, a byte for the kind, four for the area and one for each flag.
// GetLink reads them in this order.
void PutLink(Writer& out, const NavLink& link)
{
    for (float value : {link.Start.x, link.Start.y, link.Start.z, link.End.x, link.End.y, link.End.z})
    {
        out.Put(value);
    }
    out.Put(static_cast<uint8_t>(link.Kind));
    out.Put(static_cast<int32_t>(link.Area));
    out.Put(static_cast<uint8_t>(link.Bidirectional ? 1 : 0));
    out.Put(static_cast<uint8_t>(link.Generated ? 1 : 0));
}

// Needs the number of area names, so Read has to parse the names before the links.
bool GetLink(Reader& in, NavLink& link, size_t areaCount)
{
    float* fields[] = {&link.Start.x, &link.Start.y, &link.Start.z, &link.End.x, &link.End.y, &link.End.z};
    for (float* field : fields)
    {
        if (!in.Get(*field))
        {
            return false;
        }
    }
    uint8_t kind = 0;
    int32_t area = 0;
    uint8_t bidirectional = 0;
    uint8_t generated = 0;
    if (!in.Get(kind) || !in.Get(area) || !in.Get(bidirectional) || !in.Get(generated))
    {
        return false;
    }
    // JumpAcross is the highest kind accepted, so a kind added after it must move this bound. The
    // sign of the area is tested before the cast, which would turn a negative value into a huge
    // one.
    if (kind > static_cast<uint8_t>(NavLinkKind::JumpAcross) || area < 0 ||
        static_cast<size_t>(area) >= areaCount || bidirectional > 1 || generated > 1)
    {
        return false;
    }
    link.Kind = static_cast<NavLinkKind>(kind);
    link.Area = area;
    link.Bidirectional = bidirectional == 1;
    link.Generated = generated == 1;
    return true;
}

// The size limits apply before the buffer is allocated. The lower one also lets Read subtract
// HeaderSize from the byte count without wrapping.
bool ReadWholeFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes)
{
    std::error_code code;
    const auto size = std::filesystem::file_size(file, code);
    if (code || size < HeaderSize || size > MaxPayload + HeaderSize)
    {
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
    {
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives a short read, which counts as a failure.
    return static_cast<uint64_t>(stream.gcount()) == size;
}

// Copies the element out, so the byte buffer needs no particular alignment. The index is not
// checked; callers stay within the counts that TileIsSound has compared with the tile's size.
template <class T> T At(const unsigned char* base, int index)
{
    T value;
    std::memcpy(&value, base + sizeof(T) * static_cast<size_t>(index), sizeof(T));
    return value;
}

// Every index Detour follows without checking stays inside its array: corners, neighbours, kinds.
bool PolygonsAreSound(const dtMeshHeader& header, const unsigned char* polys)
{
    for (int i = 0; i < header.polyCount; ++i)
    {
        const dtPoly poly = At<dtPoly>(polys, i);
        // Ground polygons come first and off-mesh links follow from offMeshBase on, so the
        // position alone decides which type and corner count is right.
        const bool link = i >= header.offMeshBase;
        if (poly.getType() != (link ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND) ||
            (link ? poly.vertCount != 2 : (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)))
        {
            return false;
        }
        for (int j = 0; j < poly.vertCount; ++j)
        {
            // Zero means no neighbour, and other inner values are the polygon index plus one. With
            // 10 ground polygons, 10 names the last of them and 11 is refused. Values with
            // DT_EXT_LINK set mark a tile border, not an index.
            const unsigned short neighbour = poly.neis[j];
            if (poly.verts[j] >= header.vertCount ||
                (neighbour != 0 && (neighbour & DT_EXT_LINK) == 0 && neighbour > header.offMeshBase))
            {
                return false;
            }
        }
    }
    return true;
}

bool DetailIsSound(const dtMeshHeader& header, const unsigned char* polys, const unsigned char* details,
                   const unsigned char* triangles)
{
    for (int i = 0; i < header.detailMeshCount; ++i)
    {
        // The base values are 32-bit, so the sums below are made in 64 bits; otherwise a base near
        // the maximum could wrap round to a small number and pass.
        const dtPolyDetail detail = At<dtPolyDetail>(details, i);
        const int corners = At<dtPoly>(polys, i).vertCount;
        // Detour's nearest-point queries take some triangle of every ground polygon's detail.
        if (detail.triCount == 0 ||
            static_cast<uint64_t>(detail.vertBase) + detail.vertCount >
                static_cast<uint64_t>(header.detailVertCount) ||
            static_cast<uint64_t>(detail.triBase) + detail.triCount >
                static_cast<uint64_t>(header.detailTriCount))
        {
            return false;
        }
        for (int t = 0; t < detail.triCount; ++t)
        {
            // Each triangle takes four bytes: three corner indices and a byte of edge flags, which
            // is not checked as an index.
            const unsigned char* triangle = triangles + 4 * (static_cast<size_t>(detail.triBase) + t);
            for (int k = 0; k < 3; ++k)
            {
                // Indices below the corner count mean the polygon's own vertices, and higher ones
                // its extra detail vertices. With 4 corners and 2 detail vertices, 0 to 5 are
                // valid.
                if (triangle[k] >= corners + detail.vertCount)
                {
                    return false;
                }
            }
        }
    }
    return true;
}

bool TreeIsSound(const dtMeshHeader& header, const unsigned char* nodes)
{
    for (int i = 0; i < header.bvNodeCount; ++i)
    {
        // Negative values are skip distances. In a tree of 7 nodes, -3 at node 4 leads to 7, just
        // past the end, and is accepted; -4 would lead to 8 and is refused.
        const int index = At<dtBVNode>(nodes, i).i;
        // A leaf names its polygon; an inner node how many nodes to skip past its subtree.
        if (index >= 0 ? index >= header.offMeshBase
                       : static_cast<int64_t>(i) - index > static_cast<int64_t>(header.bvNodeCount))
        {
            return false;
        }
    }
    return true;
}

bool ConnectionsAreSound(const dtMeshHeader& header, const unsigned char* connections)
{
    for (int i = 0; i < header.offMeshConCount; ++i)
    {
        // A connection must point at one of the off-mesh polygons, never at a ground polygon.
        const int polygon = At<dtOffMeshConnection>(connections, i).poly;
        if (polygon < header.offMeshBase || polygon >= header.polyCount)
        {
            return false;
        }
    }
    return true;
}

} // namespace

// The payload is built in full first, since the header in front of it holds its size and checksum.
bool NavMeshCacheFile::Write(const std::filesystem::path& file, uint64_t key, const NavMeshCacheData& data,
                             std::string& error)
{
    Writer payload;
    PutSettings(payload, data.Settings);
    payload.Put(static_cast<uint32_t>(data.AreaNames.size()));
    for (const std::string& name : data.AreaNames)
    {
        payload.Put(static_cast<uint32_t>(name.size()));
        payload.PutBytes(name.data(), name.size());
    }
    payload.Put(static_cast<uint32_t>(data.Links.size()));
    for (const NavLink& link : data.Links)
    {
        PutLink(payload, link);
    }
    payload.Put(static_cast<uint32_t>(data.Tile.size()));
    payload.PutBytes(data.Tile.data(), data.Tile.size());

    const std::vector<unsigned char>& body = payload.Bytes();
    Writer header;
    header.PutBytes(Magic, sizeof(Magic));
    header.Put(Version);
    header.Put(key);
    header.Put(static_cast<uint64_t>(body.size()));
    header.Put(Checksum(body.data(), body.size()));

    std::error_code code;
    if (file.has_parent_path())
    {
        // The result is not checked here: if the folder is still missing, opening the temporary
        // file fails and that is reported.
        std::filesystem::create_directories(file.parent_path(), code);
    }
    // Written next to the target so the rename stays on one file system. Until then an existing
    // cache file is untouched, so an interrupted write does not damage it.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(header.Bytes().data()),
                     static_cast<std::streamsize>(header.Bytes().size()));
        stream.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        // Closing flushes the last buffered bytes, so testing the stream afterwards also catches a
        // disk that filled up at the end.
        stream.close();
        if (!stream)
        {
            error = temporary.string() + ": could not write the navigation cache";
            std::filesystem::remove(temporary, code);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, code);
    if (code)
    {
        // The message is put together before the cleanup, because remove overwrites the code it
        // quotes.
        error = file.string() + ": could not replace the navigation cache (" + code.message() + ")";
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

// Returns false without a reason for a missing, stale or damaged file alike. By then data may be
// partly filled, so the caller can use it only when this returns true.
bool NavMeshCacheFile::Read(const std::filesystem::path& file, uint64_t key, NavMeshCacheData& data)
{
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(file, bytes))
    {
        return false;
    }
    Reader header(bytes.data(), HeaderSize);
    char magic[sizeof(Magic)];
    uint32_t version = 0;
    uint64_t storedKey = 0;
    uint64_t payloadSize = 0;
    uint64_t checksum = 0;
    // Magic and version come first because the meaning of the later fields depends on them. The
    // checksum over the whole payload, the costly part, is left for last.
    if (!header.GetBytes(magic, sizeof(magic)) || std::memcmp(magic, Magic, sizeof(Magic)) != 0 ||
        !header.Get(version) || version != Version || !header.Get(storedKey) || storedKey != key ||
        !header.Get(payloadSize) || payloadSize != bytes.size() - HeaderSize || !header.Get(checksum) ||
        checksum != Checksum(bytes.data() + HeaderSize, bytes.size() - HeaderSize))
    {
        return false;
    }
    Reader in(bytes.data() + HeaderSize, bytes.size() - HeaderSize);
    uint32_t nameCount = 0;
    if (!GetSettings(in, data.Settings) || !in.Get(nameCount) || nameCount < 3 || nameCount > MaxNames)
    {
        return false;
    }
    data.AreaNames.assign(nameCount, std::string());
    for (std::string& name : data.AreaNames)
    {
        uint32_t length = 0;
        if (!in.Get(length) || length > MaxNameLength)
        {
            return false;
        }
        name.resize(length);
        if (!in.GetBytes(name.data(), length))
        {
            return false;
        }
    }
    uint32_t linkCount = 0;
    if (!in.Get(linkCount) || linkCount > MaxLinks)
    {
        return false;
    }
    data.Links.assign(linkCount, NavLink{});
    for (NavLink& link : data.Links)
    {
        if (!GetLink(in, link, data.AreaNames.size()))
        {
            return false;
        }
    }
    uint32_t tileSize = 0;
    if (!in.Get(tileSize) || tileSize > MaxPayload)
    {
        return false;
    }
    data.Tile.resize(tileSize);
    // The tile must end exactly where the payload does; leftover bytes mean that the layout was
    // misread.
    return in.GetBytes(data.Tile.data(), tileSize) && in.AtEnd() && TileIsSound(data.Tile);
}

// Header counts are checked first, then the section sizes they imply, and only then the contents,
// as each step relies on the one before.
bool NavMeshCacheFile::TileIsSound(const std::vector<unsigned char>& tile)
{
    if (tile.size() < sizeof(dtMeshHeader))
    {
        return false;
    }
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof(header));
    // The counts must also agree with each other: 12 polygons with offMeshBase 10 need exactly 2
    // connections and 10 detail meshes. The later checks rely on this when they use one index for
    // both a polygon and its detail.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || header.vertCount < 3 ||
        header.polyCount <= 0 || header.polyCount > 0xffff || header.vertCount > 0xffff ||
        header.maxLinkCount < 1 || header.detailVertCount < 0 || header.detailTriCount < 0 ||
        header.bvNodeCount < 0 || header.offMeshBase <= 0 || header.offMeshBase > header.polyCount ||
        header.offMeshConCount != header.polyCount - header.offMeshBase ||
        header.detailMeshCount != header.offMeshBase || !std::isfinite(header.bvQuantFactor) ||
        !std::isfinite(header.walkableClimb))
    {
        return false;
    }
    // The sections follow the header in Detour's order, each padded to 4 bytes.
    const auto section = [](int n, size_t each)
    { return static_cast<size_t>(dtAlign4(static_cast<int>(each * n))); };
    // The order here fixes the numbers used below: 2 is polygons, 4 detail meshes, 6 detail
    // triangles, 7 tree nodes and 8 connections.
    const size_t sizes[] = {section(1, sizeof(dtMeshHeader)),
                            section(header.vertCount, sizeof(float) * 3),
                            section(header.polyCount, sizeof(dtPoly)),
                            section(header.maxLinkCount, sizeof(dtLink)),
                            section(header.detailMeshCount, sizeof(dtPolyDetail)),
                            section(header.detailVertCount, sizeof(float) * 3),
                            section(header.detailTriCount, 4),
                            section(header.bvNodeCount, sizeof(dtBVNode)),
                            section(header.offMeshConCount, sizeof(dtOffMeshConnection))};
    const unsigned char* starts[std::size(sizes)];
    size_t offset = 0;
    for (size_t i = 0; i < std::size(sizes); ++i)
    {
        starts[i] = tile.data() + offset;
        offset += sizes[i];
    }
    // The sections must fill the tile exactly. Nothing is read through starts until this has
    // passed.
    if (offset != tile.size())
    {
        return false;
    }
    return PolygonsAreSound(header, starts[2]) && DetailIsSound(header, starts[2], starts[4], starts[6]) &&
           TreeIsSound(header, starts[7]) && ConnectionsAreSound(header, starts[8]);
}

} // namespace Engine
