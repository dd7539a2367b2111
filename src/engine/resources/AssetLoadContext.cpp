#include "engine/resources/AssetLoadContext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{
using json = nlohmann::json;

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

std::string Join(const std::string& parent, std::string_view field)
{
    if (parent.empty())
    {
        return std::string(field);
    }
    return field.empty() ? parent : parent + "." + std::string(field);
}

bool Locate(const json& node, const json& target, std::string& path)
{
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

std::string AssetLoadContext::PathOf(const json& node) const
{
    std::string path;
    return Locate(m_Root, node, path) ? path : std::string();
}

void AssetLoadContext::Error(const json& obj, std::string_view field, std::string_view problem)
{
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
    Error(value, "", "expected " + std::string(expected) + ", found " + Describe(value));
}

bool AssetLoadContext::Has(const json& obj, std::string_view field) const
{
    return obj.is_object() && obj.find(field) != obj.end();
}

const json* AssetLoadContext::Find(const json& obj, std::string_view field, bool required)
{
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
    return &*it;
}

void AssetLoadContext::RejectUnknownFields(const json& obj, std::initializer_list<std::string_view> known)
{
    if (!obj.is_object())
    {
        WrongType(obj, "an object");
        return;
    }
    for (auto it = obj.begin(); it != obj.end(); ++it)
    {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
        {
            Error(obj, it.key(), "unknown field");
        }
    }
}

std::optional<float> AssetLoadContext::ReadFloat(const json& value)
{
    if (!value.is_number())
    {
        WrongType(value, "a number");
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (std::abs(number) > std::numeric_limits<float>::max())
    {
        Error(value, "", "number out of range");
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<int> AssetLoadContext::ReadInt(const json& value)
{
    if (!value.is_number_integer())
    {
        WrongType(value, "an integer");
        return std::nullopt;
    }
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

std::optional<glm::vec3> AssetLoadContext::ReadVec3(const json& value)
{
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const json& e) { return e.is_number(); }))
    {
        WrongType(value, "an array of 3 numbers");
        return std::nullopt;
    }
    const std::optional<float> x = ReadFloat(value[0]);
    const std::optional<float> y = ReadFloat(value[1]);
    const std::optional<float> z = ReadFloat(value[2]);
    if (!x || !y || !z)
    {
        return std::nullopt;
    }
    return glm::vec3(*x, *y, *z);
}

const json* AssetLoadContext::ReadContainer(const json& value, bool array)
{
    if (array ? !value.is_array() : !value.is_object())
    {
        WrongType(value, array ? "an array" : "an object");
        return nullptr;
    }
    return &value;
}

template <class T, class Reader>
T AssetLoadContext::ReadField(const json& obj, std::string_view field, bool required, T def, Reader read)
{
    const json* value = Find(obj, field, required);
    return value != nullptr ? (this->*read)(*value).value_or(def) : def;
}

float AssetLoadContext::Float(const json& obj, std::string_view field, float def)
{
    return ReadField(obj, field, false, def, &AssetLoadContext::ReadFloat);
}

float AssetLoadContext::RequiredFloat(const json& obj, std::string_view field)
{
    return ReadField(obj, field, true, 0.0f, &AssetLoadContext::ReadFloat);
}

int AssetLoadContext::Int(const json& obj, std::string_view field, int def)
{
    return ReadField(obj, field, false, def, &AssetLoadContext::ReadInt);
}

int AssetLoadContext::RequiredInt(const json& obj, std::string_view field)
{
    return ReadField(obj, field, true, 0, &AssetLoadContext::ReadInt);
}

bool AssetLoadContext::Bool(const json& obj, std::string_view field, bool def)
{
    return ReadField(obj, field, false, def, &AssetLoadContext::ReadBool);
}

bool AssetLoadContext::RequiredBool(const json& obj, std::string_view field)
{
    return ReadField(obj, field, true, false, &AssetLoadContext::ReadBool);
}

std::string AssetLoadContext::String(const json& obj, std::string_view field, std::string_view def)
{
    return ReadField(obj, field, false, std::string(def), &AssetLoadContext::ReadString);
}

std::string AssetLoadContext::RequiredString(const json& obj, std::string_view field)
{
    return ReadField(obj, field, true, std::string(), &AssetLoadContext::ReadString);
}

glm::vec3 AssetLoadContext::Vec3(const json& obj, std::string_view field, glm::vec3 def)
{
    return ReadField(obj, field, false, def, &AssetLoadContext::ReadVec3);
}

glm::vec3 AssetLoadContext::RequiredVec3(const json& obj, std::string_view field)
{
    return ReadField(obj, field, true, glm::vec3(0.0f), &AssetLoadContext::ReadVec3);
}

const json& AssetLoadContext::Container(const json& obj, std::string_view field, bool required, bool array)
{
    const json* value = Find(obj, field, required);
    const json* found = value != nullptr ? ReadContainer(*value, array) : nullptr;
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

float AssetLoadContext::FloatValue(const json& value)
{
    return ReadFloat(value).value_or(0.0f);
}

int AssetLoadContext::IntValue(const json& value)
{
    return ReadInt(value).value_or(0);
}

std::string AssetLoadContext::StringValue(const json& value)
{
    return ReadString(value).value_or(std::string());
}

glm::vec3 AssetLoadContext::Vec3Value(const json& value)
{
    return ReadVec3(value).value_or(glm::vec3(0.0f));
}

} // namespace Engine
