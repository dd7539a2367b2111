/*
 * Turns JSON values into typed ones and gathers problems without stopping at the first. A named
 * read goes through ReadField or Container, which look the field up with Find and pass the value
 * to a Read function. The Read functions record a problem and return nothing, and the caller's
 * default or a zero value takes over. A factory can thus run to its end on bad content, and has to
 * consult Ok or Errors to learn that values were replaced. Field paths are not carried along; they
 * are searched for in the document when a problem is recorded.
 */
#include "engine/resources/AssetLoadContext.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{
using json = nlohmann::json;

// The wording completes "expected ..., found ...".
std::string Describe(const json& value)
{
    switch (value.type())
    {
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "a boolean";
    // The parser stores 3.0 as a float, so it is described this way where an integer was expected.
    case json::value_t::number_float:
        return "a fractional number";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::null:
        return "null";
    default:
        return "an unreadable value";
    }
}

// Field names come from the file: a huge one is cut so that the message stays readable.
std::string Join(const std::string& parent, std::string_view field)
{
    const std::string name = Log::Excerpt(field);
    if (parent.empty())
    {
        return name;
    }
    // An empty field names the parent itself: "lava" with "path" gives "lava.path", and "lava"
    // with "" gives "lava".
    return field.empty() ? parent : parent + "." + name;
}

// Searches depth first and builds the path on the way down. On success path is left complete; on
// failure it is back at the length it came in with.
bool Locate(const json& node, const json& target, std::string& path)
{
    // Compares addresses, not values, so equal numbers in two places get their own paths. A copy
    // of a node would not be found.
    if (&node == &target)
    {
        return true;
    }
    const size_t length = path.size();
    if (node.is_object())
    {
        for (auto it = node.begin(); it != node.end(); ++it)
        {
            path = Join(path, it.key());
            if (Locate(*it, target, path))
            {
                return true;
            }
            // Cuts off the branch that didn't match before the next sibling is tried.
            path.resize(length);
        }
    }
    else if (node.is_array())
    {
        for (size_t i = 0; i < node.size(); ++i)
        {
            path += '[';
            path += std::to_string(i);
            path += ']';
            if (Locate(node[i], target, path))
            {
                return true;
            }
            path.resize(length);
        }
    }
    return false;
}

// A number as a person would write it: whole numbers without a fraction, others in short form.
std::string FormatNumber(double number)
{
    char text[32];
    // Below 1e18 the "%.0f" form has at most 18 digits and a sign, which fits the buffer. 5000
    // prints as "5000" and 0.1 as "0.1"; larger values take the "%g" form, such as "1e+18".
    if (std::isfinite(number) && std::floor(number) == number && std::abs(number) < 1e18)
    {
        std::snprintf(text, sizeof text, "%.0f", number);
    }
    else
    {
        std::snprintf(text, sizeof text, "%g", number);
    }
    return text;
}

// Static, so the reference handed to callers stays valid after the call.
const json& EmptyArray()
{
    static const json empty = json::array();
    return empty;
}

const json& EmptyObject()
{
    static const json empty = json::object();
    return empty;
}
} // namespace

AssetLoadContext::AssetLoadContext(std::string file, const json& root) : m_File(std::move(file)), m_Root(root)
{
}

// Walks the document from the root until the node is met, a cost paid per recorded problem and not
// per read.
std::string AssetLoadContext::PathOf(const json& node) const
{
    std::string path;
    return Locate(m_Root, node, path) ? path : std::string();
}

void AssetLoadContext::Error(const json& obj, std::string_view field, std::string_view problem)
{
    // For the third element of lava.path and field "x" the path is "lava.path[2].x". It is empty
    // when the root itself is meant, which the message shows as "(top level)".
    const std::string path = Join(PathOf(obj), field);
    m_Errors.push_back(m_File + ": " + (path.empty() ? std::string("(top level)") : path) + ": " +
                       std::string(problem));
}

void AssetLoadContext::Error(std::string_view problem)
{
    m_Errors.push_back(m_File + ": " + std::string(problem));
}

void AssetLoadContext::WrongType(const json& value, std::string_view expected)
{
    // The empty field makes the message point at the value itself, not at something inside it.
    Error(value, "", "expected " + std::string(expected) + ", found " + Describe(value));
}

bool AssetLoadContext::Has(const json& obj, std::string_view field) const
{
    // Records nothing, even when obj isn't an object, so a factory can test for a field without
    // causing an error.
    return obj.is_object() && obj.find(field) != obj.end();
}

const json* AssetLoadContext::Find(const json& obj, std::string_view field, bool required)
{
    // A wrong parent is reported even for an optional field, because the lookup itself makes no
    // sense there.
    if (!obj.is_object())
    {
        WrongType(obj, "an object");
        return nullptr;
    }
    const auto it = obj.find(field);
    if (it == obj.end())
    {
        if (required)
        {
            Error(obj, field, "missing");
        }
        return nullptr;
    }
    // Points into the document, so it is valid as long as the root is.
    return &*it;
}

void AssetLoadContext::RejectUnknownFields(const json& obj, std::initializer_list<std::string_view> known)
{
    if (!obj.is_object())
    {
        WrongType(obj, "an object");
        return;
    }
    // Goes through all fields, so several misspelt keys are reported in one load.
    for (auto it = obj.begin(); it != obj.end(); ++it)
    {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
        {
            Error(obj, it.key(), "unknown field");
        }
    }
}

std::string AssetLoadContext::DescribeRange(Range range)
{
    return FormatNumber(range.Min) + " to " + FormatNumber(range.Max);
}

bool AssetLoadContext::InRange(const json& value, double number, Range allowed)
{
    // Written as a test for being inside, so a NaN would fail it and be refused.
    if (number >= allowed.Min && number <= allowed.Max)
    {
        return true;
    }
    // With 5000 and a range of 0.1 to 1000 this reads "5000 is outside the allowed range 0.1 to
    // 1000".
    Error(value, "", FormatNumber(number) + " is outside the allowed range " + DescribeRange(allowed));
    return false;
}

std::optional<float> AssetLoadContext::ReadFloat(const json& value, Range allowed)
{
    if (!value.is_number())
    {
        WrongType(value, "a number");
        return std::nullopt;
    }
    // The range is checked in double, before narrowing to float can round the number across a
    // limit.
    const double number = value.get<double>();
    if (!InRange(value, number, allowed))
    {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<int> AssetLoadContext::ReadInt(const json& value, Range allowed)
{
    // True for signed and unsigned integers alike, but not for 3.0, which is refused as
    // fractional.
    if (!value.is_number_integer())
    {
        WrongType(value, "an integer");
        return std::nullopt;
    }
    if (!InRange(value, value.get<double>(), allowed))
    {
        return std::nullopt;
    }
    // AnyNumber lies within int, but a caller's range may be wider. With 0 to 1e10 the value
    // 3000000000 passes InRange and fails here, since int ends at 2147483647. Unsigned values are
    // compared as unsigned, so one above the int64_t maximum can't turn negative first.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits)
    {
        Error(value, "", "integer out of range");
        return std::nullopt;
    }
    return static_cast<int>(value.get<int64_t>());
}

std::optional<bool> AssetLoadContext::ReadBool(const json& value)
{
    if (!value.is_boolean())
    {
        WrongType(value, "a boolean");
        return std::nullopt;
    }
    return value.get<bool>();
}

std::optional<std::string> AssetLoadContext::ReadString(const json& value)
{
    if (!value.is_string())
    {
        WrongType(value, "a string");
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::optional<glm::vec3> AssetLoadContext::ReadVec3(const json& value, Range allowed)
{
    // A wrong length or a non-numeric element is one problem for the whole array; the element
    // paths come into play below, for range problems.
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const json& e) { return e.is_number(); }))
    {
        WrongType(value, "an array of 3 numbers");
        return std::nullopt;
    }
    // All three are read before any is tested, so each number out of range gets its own message,
    // such as one ending in "[1]".
    const std::optional<float> x = ReadFloat(value[0], allowed);
    const std::optional<float> y = ReadFloat(value[1], allowed);
    const std::optional<float> z = ReadFloat(value[2], allowed);
    if (!x || !y || !z)
    {
        return std::nullopt;
    }
    return glm::vec3(*x, *y, *z);
}

// The array flag picks which of the two kinds is accepted; the same value comes back when it fits.
const json* AssetLoadContext::ReadContainer(const json& value, bool array)
{
    if (array ? !value.is_array() : !value.is_object())
    {
        WrongType(value, array ? "an array" : "an object");
        return nullptr;
    }
    return &value;
}

// Shared body of the named scalar, string and vector reads. An absent field and a refused value
// both end in def; whether either is an error was settled in Find or the reader.
template <class T, class Reader>
T AssetLoadContext::ReadField(const json& obj, std::string_view field, bool required, T def, Reader read)
{
    const json* value = Find(obj, field, required);
    return value != nullptr ? read(*value).value_or(def) : def;
}

float AssetLoadContext::Float(const json& obj, std::string_view field, float def, Range allowed)
{
    // T comes from def and has to match what the reader's optional holds, here float.
    return ReadField(obj, field, false, def, [&](const json& v) { return ReadFloat(v, allowed); });
}

float AssetLoadContext::RequiredFloat(const json& obj, std::string_view field, Range allowed)
{
    // The 0.0f is a stopgap that lets the factory continue; it isn't checked against allowed, so
    // it may lie outside the range.
    return ReadField(obj, field, true, 0.0f, [&](const json& v) { return ReadFloat(v, allowed); });
}

int AssetLoadContext::Int(const json& obj, std::string_view field, int def, Range allowed)
{
    return ReadField(obj, field, false, def, [&](const json& v) { return ReadInt(v, allowed); });
}

int AssetLoadContext::RequiredInt(const json& obj, std::string_view field, Range allowed)
{
    return ReadField(obj, field, true, 0, [&](const json& v) { return ReadInt(v, allowed); });
}

bool AssetLoadContext::Bool(const json& obj, std::string_view field, bool def)
{
    return ReadField(obj, field, false, def, [&](const json& v) { return ReadBool(v); });
}

bool AssetLoadContext::RequiredBool(const json& obj, std::string_view field)
{
    return ReadField(obj, field, true, false, [&](const json& v) { return ReadBool(v); });
}

std::string AssetLoadContext::String(const json& obj, std::string_view field, std::string_view def)
{
    // def is copied into a std::string so that T becomes an owning string and not a view.
    return ReadField(obj, field, false, std::string(def), [&](const json& v) { return ReadString(v); });
}

std::string AssetLoadContext::RequiredString(const json& obj, std::string_view field)
{
    return ReadField(obj, field, true, std::string(), [&](const json& v) { return ReadString(v); });
}

glm::vec3 AssetLoadContext::Vec3(const json& obj, std::string_view field, glm::vec3 def, Range allowed)
{
    return ReadField(obj, field, false, def, [&](const json& v) { return ReadVec3(v, allowed); });
}

glm::vec3 AssetLoadContext::RequiredVec3(const json& obj, std::string_view field, Range allowed)
{
    return ReadField(obj, field, true, glm::vec3(0.0f), [&](const json& v) { return ReadVec3(v, allowed); });
}

const json& AssetLoadContext::Container(const json& obj, std::string_view field, bool required, bool array)
{
    const json* value = Find(obj, field, required);
    const json* found = value != nullptr ? ReadContainer(*value, array) : nullptr;
    // The last choice applies when nothing usable was found, and returns an empty container of the
    // requested kind. Both results are references, either into the document or to a static, so
    // nothing is copied.
    return found != nullptr ? *found : array ? EmptyArray() : EmptyObject();
}

const json& AssetLoadContext::Array(const json& obj, std::string_view field)
{
    return Container(obj, field, false, true);
}

const json& AssetLoadContext::RequiredArray(const json& obj, std::string_view field)
{
    return Container(obj, field, true, true);
}

const json& AssetLoadContext::Object(const json& obj, std::string_view field)
{
    return Container(obj, field, false, false);
}

const json& AssetLoadContext::RequiredObject(const json& obj, std::string_view field)
{
    return Container(obj, field, true, false);
}

float AssetLoadContext::FloatValue(const json& value, Range allowed)
{
    // A refused element becomes 0 and is not left out, so a list keeps its length and the other
    // elements their positions.
    return ReadFloat(value, allowed).value_or(0.0f);
}

int AssetLoadContext::IntValue(const json& value, Range allowed)
{
    return ReadInt(value, allowed).value_or(0);
}

std::string AssetLoadContext::StringValue(const json& value)
{
    return ReadString(value).value_or(std::string());
}

glm::vec3 AssetLoadContext::Vec3Value(const json& value, Range allowed)
{
    // One bad component drops the whole point to the origin; the good components are not kept.
    return ReadVec3(value, allowed).value_or(glm::vec3(0.0f));
}

} // namespace Engine
