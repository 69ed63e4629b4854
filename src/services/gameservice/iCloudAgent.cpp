/*
 * Passes key-value calls to the iCloud plugin and decodes its notifications of outside changes.
 * Reads and writes go through a local CallPlugin that does nothing where the plugin is absent, so
 * getters then return their fallback. A notification takes the other direction: the listener set
 * in the constructor hands its text to ChangeReader, and ExternalChanges is called just for a
 * change that was read without error.
 */
#include "services/gameservice/iCloudAgent.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <optional>

#include "foundation/Enum.h"
#include "foundation/native/NativeBridge.h"

namespace mv {
namespace {

NativeValue CallPlugin(const char* method, const NativeArgs& args = {}) {
    NativeBridge& bridge = NativeBridge::Instance();
    return bridge.HasPlugin(iCloudAgent::ICLOUD_PLUGIN) ? bridge.Call(iCloudAgent::ICLOUD_PLUGIN, method, args)
                                                        : NativeValue();
}

// The fallback serves twice: the plugin receives it as an argument, and it is returned here when
// the answer is missing or of another type.
template <class T>
T AskPlugin(const char* method, const std::string& key, const T& fallback) {
    const NativeValue answer = CallPlugin(method, {key, fallback});
    return std::holds_alternative<T>(answer) ? std::get<T>(answer) : fallback;
}

// Accepts the text only if all of it is one number in range: "12" is read, while "", "12x" and an
// overflowing value give nothing.
template <class Number>
std::optional<Number> ReadNumber(std::string_view text) {
    Number number{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    return failure == std::errc{} && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

// A notification is a header of numbers, each followed by a dot, and then the keys and values without separators. The
// header holds the reason, the count, and for each change its key's length, its value's type and its value's length.
class ChangeReader {
public:
    explicit ChangeReader(std::string_view text) : m_rest(text) {}

    // Reads the whole header first, because the lengths in it are needed to cut up the text behind
    // it. For "0.1.5.0.2.level42" the reason is 0, the count 1, the key length 5, the type 0 and
    // the value length 2, which gives the key "level" and the value text "42".
    std::optional<iCloudExternalChange> Read() {
        iCloudExternalChange change{TakeUpTo(iCloudChangeReason::iCloudAccountChange), {}};
        const std::size_t count = TakeNumber();
        std::vector<Shape> shapes;
        // Checking m_isSound ends the loop at the first bad number, so a huge count in a short
        // text can't keep it running.
        while (m_isSound && shapes.size() < count) {
            // The braces matter: they fix evaluation from left to right, the order in which the
            // three numbers stand in the header. The key and value below rely on the same rule.
            shapes.push_back({TakeNumber(), TakeUpTo(iCloudValueType::iCloudDataString), TakeNumber()});
        }
        for (const Shape& shape : shapes) {
            change.ChangedKeyValues.push_back({std::string(TakeText(shape.keyLength)), TakeValue(shape)});
        }
        return m_isSound ? std::optional(std::move(change)) : std::nullopt;
    }

private:
    struct Shape {
        std::size_t keyLength;
        iCloudValueType type;
        std::size_t valueLength;
    };

    // Notes a missing value and carries on with a default one. Errors thus collect in m_isSound,
    // which is never set back to true, and Read checks it once at the end.
    template <class T>
    T Require(std::optional<T> value) {
        m_isSound &= value.has_value();
        return value.value_or(T{});
    }

    // A length beyond the end marks the text as unsound and yields what is left, so no read goes
    // past the end.
    std::string_view TakeText(std::size_t length) {
        m_isSound &= length <= m_rest.size();
        const std::string_view text = m_rest.substr(0, length);
        m_rest.remove_prefix(text.size());
        return text;
    }

    std::size_t TakeNumber() {
        // Without a dot, find returns npos, which is larger than any remaining size, so TakeText
        // marks the text as unsound. From "12.abc" this takes "12", the next line drops the dot,
        // and "abc" remains.
        const std::string_view digits = TakeText(m_rest.find('.'));
        TakeText(1);
        return Require(ReadNumber<std::size_t>(digits));
    }

    // Checks the range before the cast, so a number above the last enumerator becomes an error
    // instead of an unnamed enum value.
    template <class Enum>
    Enum TakeUpTo(Enum last) {
        const std::size_t number = TakeNumber();
        return Require(number <= static_cast<std::size_t>(last) ? std::optional(static_cast<Enum>(number))
                                                                : std::nullopt);
    }

    iCloudKeyValueChange::Value TakeValue(const Shape& shape) {
        switch (shape.type) {
            case iCloudValueType::iCloudDataInt: return Require(ReadNumber<int>(TakeText(shape.valueLength)));
            case iCloudValueType::iCloudDataFloat: return Require(ReadNumber<float>(TakeText(shape.valueLength)));
            case iCloudValueType::iCloudDataString: return std::string(TakeText(shape.valueLength));
            default: return {};
        }
    }

    std::string_view m_rest;
    bool m_isSound = true;
};

}  // namespace

std::string iCloudString::ToString() const { return fmt::format("[iCloudString] [key:{}] [new:{}]", key, newValue); }

std::string iCloudDataChanged::ToString() const {
    std::vector<std::string> values;
    values.reserve(ChangedValues.size());
    for (const iCloudString& value : ChangedValues) values.push_back(value.ToString());
    return fmt::format("[iCloudDataChanged]\nReason: {}\nChangedValues: {}", EnumName(Reason), fmt::join(values, "\n"));
}

iCloudAgent& iCloudAgent::Instance() {
    static iCloudAgent agent;
    return agent;
}

iCloudAgent::iCloudAgent() {
    NativeBridge::Instance().Listen(ICLOUD_PLUGIN, "KeyValueStoreDidChangeExternally", [this](const NativeArgs& args) {
        KeyValueStoreDidChangeExternally(NativeArg<std::string>(args, 0));
    });
}

void iCloudAgent::SetInt(const std::string& key, int value) { CallPlugin("SetInt", {key, value}); }
// Floats cross the bridge as double, so the value is widened here and narrowed again in GetFloat.
void iCloudAgent::SetFloat(const std::string& key, float value) { CallPlugin("SetFloat", {key, double{value}}); }
void iCloudAgent::SetString(const std::string& key, const std::string& value) { CallPlugin("SetString", {key, value}); }

int iCloudAgent::GetInt(const std::string& key, int fallback) { return AskPlugin("GetInt", key, fallback); }

float iCloudAgent::GetFloat(const std::string& key, float fallback) {
    // The type is named explicitly because the float fallback would otherwise make AskPlugin look
    // for a float in the answer.
    return static_cast<float>(AskPlugin<double>("GetFloat", key, fallback));
}

std::string iCloudAgent::GetString(const std::string& key, const std::string& fallback) {
    return AskPlugin("GetString", key, fallback);
}

bool iCloudAgent::HasKey(const std::string& key) { return NativeAs<bool>(CallPlugin("HasKey", {key})); }
void iCloudAgent::DeleteKey(const std::string& key) { CallPlugin("DeleteKey", {key}); }
void iCloudAgent::DeleteAll() { CallPlugin("DeleteAll"); }
void iCloudAgent::Save() { CallPlugin("Save"); }

void iCloudAgent::KeyValueStoreDidChangeExternally(std::string_view text) const {
    // With no handler set, the notification is dropped without being parsed.
    if (!ExternalChanges) return;
    if (const auto change = ChangeReader(text).Read()) {
        ExternalChanges(*change);
    } else {
        spdlog::warn("Ignored a malformed cloud change notification");
    }
}

}  // namespace mv
