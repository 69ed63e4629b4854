/*
 * Turns JSON text into records and records into JSON text by walking compile-time lists of fields
 * and classes. ReadRecord parses the text and passes the tree to Reader, whose overloads recurse
 * by type: a record into its members, a vector into its elements, a pointer into the class that
 * "$type" names. A failure at any depth unwinds through those frames, and ReadRecord logs it and
 * returns nothing. WriteRecord sends the same lists through a Writer, which collects the text as
 * it goes.
 */
#pragma once

// The one reader and the one writer of records, driven by the field lists of RecordFields.h. Slow to compile: include
// it only in this folder.

#include <spdlog/spdlog.h>

#include <boost/mp11/algorithm.hpp>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeinfo>

#include "data/json/RecordFields.h"
#include "data/json/RecordJson.h"

namespace mv::codec {

using Json = nlohmann::json;

inline constexpr const char* TYPE_KEY = "$type";
inline constexpr const char* VALUES_KEY = "$values";

// Unwinds to ReadRecord, gathering the path of the member at fault on its way.
struct ReadFailure {
    std::string m_reason;
    std::string m_path;
};

// Holds for the classes described in RecordFields.h and steers overload choice. Vec2 is not
// described there and has overloads of its own.
template <class T>
concept Record = boost::describe::has_describe_members<T>::value;

template <class T>
concept Enumeration = std::is_enum_v<T>;

// A smart pointer to a record whose class "$type" chooses.
template <class T>
concept RecordPointer = Record<typename T::element_type>;

// Calls visit with a std::type_identity for each class. mp_for_each creates a value of each list
// element, so the wrapper keeps it from constructing the records themselves.
template <class List, class Visit>
void ForEachClass(Visit visit) {
    boost::mp11::mp_for_each<boost::mp11::mp_transform<std::type_identity, List>>(visit);
}

class Reader {
public:
    static void Read(const Json& json, int& value);
    static void Read(const Json& json, double& value);
    static void Read(const Json& json, float& value);
    static void Read(const Json& json, bool& value);
    static void Read(const Json& json, std::string& value);
    static void Read(const Json& json, Vec2& value);

    // The int overload supplies the whole-number and range checks. Whether an enumerator has that
    // number is not checked.
    template <Enumeration E>
    static void Read(const Json& json, E& value) {
        int number = 0;
        Read(json, number);
        value = static_cast<E>(number);
    }

    // A null empties the value. An absent key never gets here, so the member then keeps its
    // default.
    template <class T>
    static void Read(const Json& json, std::optional<T>& value) {
        value.reset();
        if (!json.is_null()) Read(json, value.emplace());
    }

    template <class T>
    static void Read(const Json& json, std::vector<T>& list) {
        const Json::array_t& elements = ElementsOf(json);
        // A new vector, so the elements start from the defaults of T and nothing the list held
        // before survives.
        list = std::vector<T>(elements.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            try {
                // A pointer that is a member may be null, but one in a list may not. A plain
                // record in a list may be null and keeps its defaults.
                if (RecordPointer<T>) Require(!elements[i].is_null(), "is null");
                Read(elements[i], list[i]);
            } catch (ReadFailure& failure) {
                // The innermost step is added first, so each outer one goes in front: ".y" failing
                // in element 2 becomes "[2].y". Catching by reference lets the bare throw pass on
                // the changed object.
                failure.m_path.insert(0, "[" + std::to_string(i) + "]");
                throw;
            }
        }
    }

    // Null keeps the defaults.
    template <Record T>
    static void Read(const Json& json, T& record) {
        if (json.is_null()) return;
        // A record held by value cannot change class, so a different "$type" is refused. An absent
        // one passes.
        RequireClass(json, ClassName<T>());
        // Only the listed keys are looked up, and other keys in the object are ignored.
        boost::mp11::mp_for_each<FieldsOf<T>>(
            [&](auto field) { ReadMember(json, KeyOf<T>(field.name), EVERY_KEY_REQUIRED<T>, record.*field.pointer); });
        // Must follow the loop, since it judges the members as read.
        if (const char* missing = FindMissingPart(record)) throw ReadFailure{"is missing", std::string(".") + missing};
    }

    template <RecordPointer P>
    static void Read(const Json& json, P& pointer) {
        using Declared = typename P::element_type;
        pointer.reset();
        if (json.is_null()) return;
        const std::string className = ClassNameIn(json, ClassName<Declared>());
        // The name is compared with each class of the family. The pointer is set only after its
        // record has been read in full, so a failure leaves it null.
        ForEachClass<ClassesOf<Declared>>([&]<class Class>(std::type_identity<Class>) {
            if (className != ClassName<Class>()) return;
            auto record = std::make_unique<Class>();
            Read(json, *record);
            pointer = std::move(record);
        });
        // Still null here means that no class of the family had the name.
        if (!pointer) FailClass(className, ClassName<Declared>());
    }

private:
    template <class T>
    static void ReadMember(const Json& object, const char* key, bool isRequired, T& value) {
        try {
            // The lookup is inside the try, so "is missing" also gets the path of the absent key.
            if (const Json* member = FindMember(object, key, isRequired)) Read(*member, value);
        } catch (ReadFailure& failure) {
            failure.m_path.insert(0, std::string(".") + key);
            throw;
        }
    }

    static void Require(bool condition, const char* reason);
    static void RequireClass(const Json& object, std::string_view declared);
    [[noreturn]] static void FailClass(std::string_view found, std::string_view declared);
    static std::string ClassNameIn(const Json& object, std::string_view declared);
    static const Json* FindMember(const Json& object, const char* key, bool isRequired);
    static const Json::array_t& ElementsOf(const Json& list);
};

// Appends text directly, which keeps the members in the order of their list.
class Writer {
public:
    void Write(int value);
    void Write(double value);
    void Write(float value);
    void Write(bool value);
    void Write(const std::string& value);
    void Write(Vec2 value);

    template <Enumeration E>
    void Write(E value) {
        Write(static_cast<int>(value));
    }

    template <class T>
    void Write(const std::optional<T>& value) {
        value ? Write(*value) : WriteNull();
    }

    template <RecordPointer P>
    void Write(const P& pointer) {
        pointer ? Write(*pointer) : WriteNull();
    }

    template <class T>
    void Write(const std::vector<T>& list) {
        BeginObject("List");
        WriteKey(VALUES_KEY);
        m_text += '[';
        for (const T& element : list) {
            // Comparing addresses finds the first element, the one without a comma before it.
            if (&element != list.data()) m_text += ',';
            Write(element);
        }
        m_text += "]}";
    }

    // As its concrete class, also when it is held as its base.
    template <Record T>
    void Write(const T& record) {
        // Compares the run-time class with each class of the family. An object whose class is not
        // in that list appends nothing, so a new subclass has to be added to its MV_FAMILY.
        ForEachClass<ClassesOf<T>>([&]<class Class>(std::type_identity<Class>) {
            if (typeid(record) == typeid(Class)) WriteFields(static_cast<const Class&>(record));
        });
    }

    const std::string& Text() const { return m_text; }

private:
    template <Record T>
    void WriteFields(const T& record) {
        BeginObject(ClassName<T>());
        boost::mp11::mp_for_each<FieldsOf<T>>([&](auto field) {
            WriteKey(KeyOf<T>(field.name));
            Write(record.*field.pointer);
        });
        m_text += '}';
    }

    void BeginObject(std::string_view className);
    void WriteKey(std::string_view key);
    void WriteNull();

    std::string m_text;
};

// Throws ReadFailure for text that is not JSON, or is null.
Json ParseDocument(std::string_view text);

}  // namespace mv::codec

namespace mv {

template <class Document>
std::optional<Document> ReadRecord(std::string_view json) {
    try {
        Document document;
        // Reads over a default-constructed document, which is where the defaults of absent keys
        // come from.
        codec::Reader::Read(codec::ParseDocument(json), document);
        return document;
    } catch (const codec::ReadFailure& failure) {
        spdlog::warn("Unreadable record: document{} {}", failure.m_path, failure.m_reason);
        return std::nullopt;
    }
}

template <class Document>
std::string WriteRecord(const Document& document) {
    codec::Writer writer;
    writer.Write(document);
    return writer.Text();
}

}  // namespace mv

// Instantiates reading, writing and checking for one document type. Use it inside namespace mv
// with RecordChecks.h included, which defines FindFault. The variadic parameter lets a type
// contain commas, and the caller writes the final semicolon.
#define MV_JSON_DOCUMENT(...)                                                      \
    template std::optional<__VA_ARGS__> ReadRecord<__VA_ARGS__>(std::string_view); \
    template std::string WriteRecord<__VA_ARGS__>(const __VA_ARGS__&);             \
    template std::optional<std::string> FindFault<__VA_ARGS__>(const __VA_ARGS__&)
