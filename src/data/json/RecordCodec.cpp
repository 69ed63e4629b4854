/*
 * Converts the leaf values of a record between JSON and C++ and holds the untemplated lookups that
 * the templates in RecordCodec.h call. A refusal is thrown as a ReadFailure that carries only a
 * reason. The member and list frames above it add the path. The writing half appends to one string
 * and checks nothing it is given.
 */
#include "data/json/RecordCodec.h"

namespace mv::codec {

Json ParseDocument(std::string_view text) {
    try {
        Json json = Json::parse(text);
        // Refused here because the record reader takes null as "keep the defaults", which would
        // turn a null document into a default one.
        if (json.is_null()) throw ReadFailure{"is null"};
        return json;
    } catch (const Json::exception& error) {
        // ReadRecord catches only ReadFailure, so the library's own exception is converted here.
        throw ReadFailure{fmt::format("is not JSON: {}", error.what())};
    }
}

void Reader::Read(const Json& json, double& value) {
    Require(json.is_number(), "is not a number");
    value = json.get<double>();
}

void Reader::Read(const Json& json, int& value) {
    double number = 0;
    // Going through double accepts 3.0 and refuses 3.5. The size test is symmetric: 2147483647
    // passes, while 2147483648 and -2147483648 are both too large.
    Read(json, number);
    Require(number == std::trunc(number), "is not a whole number");
    Require(std::abs(number) <= std::numeric_limits<int>::max(), "is too large");
    value = static_cast<int>(number);
}

void Reader::Read(const Json& json, float& value) {
    double number = 0;
    Read(json, number);
    Require(std::abs(number) <= std::numeric_limits<float>::max(), "is too large");
    value = static_cast<float>(number);
}

void Reader::Read(const Json& json, bool& value) {
    Require(json.is_boolean(), "is not true or false");
    value = json.get<bool>();
}

void Reader::Read(const Json& json, std::string& value) {
    Require(json.is_string() || json.is_null(), "is not a text");
    value = json.is_null() ? "" : json.get<std::string>();
}

void Reader::Read(const Json& json, Vec2& value) {
    Require(json.is_object(), "is not a point");
    ReadMember(json, "x", false, value.x);
    ReadMember(json, "y", false, value.y);
}

void Reader::Require(bool condition, const char* reason) {
    if (!condition) throw ReadFailure{reason};
}

void Reader::RequireClass(const Json& object, std::string_view declared) {
    if (const std::string found = ClassNameIn(object, declared); found != declared) FailClass(found, declared);
}

void Reader::FailClass(std::string_view found, std::string_view declared) {
    throw ReadFailure{fmt::format("has the {} \"{}\", which is no kind of {}", TYPE_KEY, found, declared)};
}

std::string Reader::ClassNameIn(const Json& object, std::string_view declared) {
    Require(object.is_object(), "is not an object");
    std::string name(declared);
    // The name starts as the declared class, so an object without "$type" counts as exactly that
    // class.
    ReadMember(object, TYPE_KEY, false, name);
    return name;
}

const Json* Reader::FindMember(const Json& object, const char* key, bool isRequired) {
    const auto member = object.find(key);
    if (member != object.end()) return &*member;
    Require(!isRequired, "is missing");
    return nullptr;
}

const Json::array_t& Reader::ElementsOf(const Json& list) {
    // Static because a reference to it is returned. A null list reads as an empty one.
    static const Json::array_t NO_ELEMENTS;
    if (list.is_null()) return NO_ELEMENTS;
    // Takes a bare array as well as the object form, whose "$type" is not looked at.
    const Json* elements = list.is_object() ? FindMember(list, VALUES_KEY, false) : &list;
    Require(elements != nullptr && elements->is_array(), "is not a list");
    return elements->get_ref<const Json::array_t&>();
}

void Writer::Write(int value) { m_text += std::to_string(value); }

void Writer::Write(double value) { m_text += fmt::to_string(value); }

void Writer::Write(float value) { m_text += fmt::to_string(value); }

void Writer::Write(bool value) { m_text += value ? "true" : "false"; }

void Writer::Write(const std::string& value) {
    // With the replace handler, invalid UTF-8 becomes a replacement character, where the default
    // handler would throw.
    m_text += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Writer::Write(Vec2 value) {
    BeginObject("Vector2");
    m_text += fmt::format(R"(,"x":{},"y":{}}})", value.x, value.y);
}

// Leaves the object open after "$type". WriteKey can therefore start with a comma every time, and
// the caller adds the closing brace.
void Writer::BeginObject(std::string_view className) { m_text += fmt::format(R"({{"{}":"{}")", TYPE_KEY, className); }

void Writer::WriteKey(std::string_view key) { m_text += fmt::format(R"(,"{}":)", key); }

void Writer::WriteNull() { m_text += "null"; }

}  // namespace mv::codec
