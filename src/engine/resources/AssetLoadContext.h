#pragma once
// Handed to an asset factory while one content file loads: reads typed fields out of the file's JSON
// and records every problem as "<file>: <field path>: <problem>", so content errors name their place.

#include <glm/vec3.hpp>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class AssetLoadContext
{
public:
    using json = nlohmann::json;

    // file names the content file in messages; root is its whole JSON document, which must outlive
    // this context (field paths are found by locating objects inside it).
    AssetLoadContext(std::string file, const json& root);

    // The values a number of a content file may take, both ends included.
    struct Range
    {
        double Min;
        double Max;
    };
    // What any number read without a range of its own must lie in.
    static constexpr Range AnyNumber{-1.0e6, 1.0e6};

    const std::string& File() const { return m_File; }
    const json& Root() const { return m_Root; }

    // Optional fields return def when absent; a present field of the wrong type or outside its
    // range is an error (and def is returned). Required ones report a missing field too and then
    // return a zero value. Numbers are checked against allowed, or AnyNumber when none is given.
    float Float(const json& obj, std::string_view field, float def, Range allowed = AnyNumber);
    float RequiredFloat(const json& obj, std::string_view field, Range allowed = AnyNumber);
    int Int(const json& obj, std::string_view field, int def, Range allowed = AnyNumber);
    int RequiredInt(const json& obj, std::string_view field, Range allowed = AnyNumber);
    bool Bool(const json& obj, std::string_view field, bool def);
    bool RequiredBool(const json& obj, std::string_view field);
    std::string String(const json& obj, std::string_view field, std::string_view def);
    std::string RequiredString(const json& obj, std::string_view field);
    // Each of the three numbers must lie in allowed.
    glm::vec3 Vec3(const json& obj, std::string_view field, glm::vec3 def, Range allowed = AnyNumber);
    glm::vec3 RequiredVec3(const json& obj, std::string_view field, Range allowed = AnyNumber);
    // Arrays and objects come back as an empty one when absent or wrong, so loops need no check.
    const json& Array(const json& obj, std::string_view field);
    const json& RequiredArray(const json& obj, std::string_view field);
    const json& Object(const json& obj, std::string_view field);
    const json& RequiredObject(const json& obj, std::string_view field);

    // Reads a value itself, typically an element of an array (a list of points, say).
    float FloatValue(const json& value, Range allowed = AnyNumber);
    int IntValue(const json& value, Range allowed = AnyNumber);
    std::string StringValue(const json& value);
    glm::vec3 Vec3Value(const json& value, Range allowed = AnyNumber);

    // "0.1 to 1000", as range problems name a range.
    static std::string DescribeRange(Range range);

    bool Has(const json& obj, std::string_view field) const;
    // Reports every field of obj that is not among known, catching misspelt content keys.
    void RejectUnknownFields(const json& obj, std::initializer_list<std::string_view> known);

    // Records a problem the factory found; an empty field names obj itself.
    void Error(const json& obj, std::string_view field, std::string_view problem);
    // Records a problem with the file as a whole.
    void Error(std::string_view problem);

    bool Ok() const { return m_Errors.empty(); }
    const std::vector<std::string>& Errors() const { return m_Errors; }

    // The field path of a node inside the root ("lava.path[2]"); empty for the root or a foreign node.
    std::string PathOf(const json& node) const;

private:
    // The field's value, or nullptr when absent; reports a missing required field or a non-object obj.
    const json* Find(const json& obj, std::string_view field, bool required);
    void WrongType(const json& value, std::string_view expected);
    // Each reader reports a value of the wrong type (or range) and then returns nothing.
    std::optional<float> ReadFloat(const json& value, Range allowed);
    std::optional<int> ReadInt(const json& value, Range allowed);
    std::optional<bool> ReadBool(const json& value);
    std::optional<std::string> ReadString(const json& value);
    std::optional<glm::vec3> ReadVec3(const json& value, Range allowed);
    bool InRange(const json& value, double number, Range allowed);
    const json* ReadContainer(const json& value, bool array);
    template <class T, class Reader>
    T ReadField(const json& obj, std::string_view field, bool required, T def, Reader read);
    const json& Container(const json& obj, std::string_view field, bool required, bool array);

    std::string m_File;
    const json& m_Root;
    std::vector<std::string> m_Errors;
};

} // namespace Engine
