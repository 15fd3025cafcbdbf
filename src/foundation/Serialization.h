#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// How one element of a saved list or map is written to JSON and read back. Reading is strict
/// and never throws: a value of the wrong kind, or a number the element type cannot hold,
/// reads as nothing, so the caller can treat the whole text as unreadable.
template <class T> struct SerializationElement;

template <> struct SerializationElement<std::string> {
    static nlohmann::ordered_json Write(const std::string& value) { return value; }
    static std::optional<std::string> Read(const nlohmann::json& json) {
        if (!json.is_string()) {
            return std::nullopt;
        }
        return json.get<std::string>();
    }
};

/// Integers of any width; bool is not a number here.
template <class T>
concept SerializationInteger = std::integral<T> && !std::same_as<T, bool>;

template <SerializationInteger T> struct SerializationElement<T> {
    static nlohmann::ordered_json Write(T value) { return value; }
    static std::optional<T> Read(const nlohmann::json& json) {
        // Only JSON integers: 2.0 or 2.5 in an integer list means the text was not ours.
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                return static_cast<T>(value);
            }
            return std::nullopt;
        }
        if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (std::in_range<T>(value)) {
                return static_cast<T>(value);
            }
        }
        return std::nullopt;
    }
};

template <> struct SerializationElement<float> {
    static nlohmann::ordered_json Write(float value) {
        if (!std::isfinite(value)) {
            return nullptr; // JSON has no infinities or NaN; it reads back as NaN
        }
        // The double nearest to the float's shortest text, so that 0.1f is written "0.1" and
        // not "0.10000000149011612", and reads back as the same float.
        char text[32];
        const auto written = std::to_chars(std::begin(text), std::end(text), value);
        double wide = 0.0;
        std::from_chars(std::begin(text), written.ptr, wide);
        return wide;
    }
    static std::optional<float> Read(const nlohmann::json& json) {
        if (json.is_null()) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (!json.is_number()) {
            return std::nullopt;
        }
        const double value = json.get<double>();
        // Anything below the point where rounding to float would overflow reads as the nearest
        // float; larger magnitudes are not a float this game wrote.
        constexpr double cMax = std::numeric_limits<float>::max();
        constexpr double cOverflow = cMax + 0x1p103; // half a float step above the largest float
        if (!std::isfinite(value) || std::abs(value) >= cOverflow) {
            return std::nullopt;
        }
        return static_cast<float>(std::abs(value) > cMax ? std::copysign(cMax, value) : value);
    }
};

namespace serialization_detail {

template <class T> nlohmann::ordered_json WriteList(const std::vector<T>& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const T& element : list) {
        array.push_back(SerializationElement<T>::Write(element));
    }
    return array;
}

template <class T> std::optional<std::vector<T>> ReadList(const nlohmann::json& json) {
    if (!json.is_array()) {
        return std::nullopt;
    }
    std::vector<T> list;
    list.reserve(json.size());
    for (const nlohmann::json& element : json) {
        std::optional<T> value = SerializationElement<T>::Read(element);
        if (!value) {
            return std::nullopt;
        }
        list.push_back(std::move(*value));
    }
    return list;
}

/// Reads the list form {"target":[...]} straight from its text, as parsing it into a document
/// and then FromJson would, without building the document: a save reads and checks a dozen
/// lists at every load. Other members are skipped (they must still be well-formed JSON), the
/// last "target" member counts, and the elements follow SerializationElement<T>::Read.
template <class T> class TargetListReader {
public:
    using json = nlohmann::json;

    std::optional<std::vector<T>> Take() {
        if (!mFound || !mValid) {
            return std::nullopt;
        }
        return std::move(mList);
    }

    bool null() { return Scalar(json(nullptr)); }
    bool boolean(bool value) { return Scalar(json(value)); }
    bool number_integer(json::number_integer_t value) { return Scalar(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Scalar(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t& /*text*/) { return Scalar(json(value)); }
    bool string(json::string_t& value) { return Scalar(json(value)); }
    bool binary(json::binary_t& value) { return Scalar(json(value)); }
    bool start_object(std::size_t /*elements*/) { return Open(false); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*elements*/) { return Open(true); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        if (mDepth == 1) {
            mAtTarget = name == "target";
        }
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) {
        return false;
    }

private:
    /// The "target" member's value begins: it replaces any earlier one.
    void BeginTarget(bool usable) {
        mAtTarget = false;
        mFound = true;
        mValid = usable;
        mList.clear();
    }
    bool Scalar(const json& value) {
        if (mDepth == 0) {
            return false; // the text is no object: not a list of ours
        }
        if (mDepth == 1 && mAtTarget) {
            BeginTarget(false); // a "target" that is no array
        } else if (mDepth == 2 && mInTarget && mValid) {
            std::optional<T> element = SerializationElement<T>::Read(value);
            if (element) {
                mList.push_back(std::move(*element));
            } else {
                mValid = false;
            }
        }
        return true;
    }
    bool Open(bool array) {
        if (mDepth == 0 && array) {
            return false;
        }
        if (mDepth == 1 && mAtTarget) {
            BeginTarget(array);
            mInTarget = array;
        } else if (mDepth == 2 && mInTarget) {
            mValid = false; // a list or object inside the list
        }
        ++mDepth;
        return true;
    }
    bool Close() {
        --mDepth;
        if (mDepth == 1) {
            mInTarget = false;
        }
        return true;
    }

    int mDepth = 0;         ///< containers open
    bool mAtTarget = false; ///< the next value is the top object's "target" member
    bool mInTarget = false; ///< inside the "target" array
    bool mFound = false;
    bool mValid = false;
    std::vector<T> mList;
};

} // namespace serialization_detail

/// The carrier of the save's JSON form. A map is written as two parallel lists,
/// {"keys":[...],"values":[...]}; a list is written inside an object, {"target":[...]}.
///
/// The map form is Serialization<Key, Value>; the list form is Serialization<Element>.
template <class A, class B = void> class Serialization {
public:
    Serialization() = default;
    explicit Serialization(std::map<A, B> map) : mTarget(std::move(map)) {}

    std::map<A, B> ToDictionary() const { return mTarget; }

    /// Fills keys and values pairwise from the map, in the map's order.
    void OnBeforeSerialize() {
        mKeys.clear();
        mValues.clear();
        mKeys.reserve(mTarget.size());
        mValues.reserve(mTarget.size());
        for (const auto& [key, value] : mTarget) {
            mKeys.push_back(key);
            mValues.push_back(value);
        }
    }

    /// Builds a new map from the first n pairs in list order, n being the shorter list's
    /// length: a key without a value, or a value without a key, is dropped. A key that comes
    /// twice keeps its later value.
    void OnAfterDeserialize() {
        mTarget.clear();
        const std::size_t count = std::min(mKeys.size(), mValues.size());
        for (std::size_t i = 0; i < count; ++i) {
            mTarget.insert_or_assign(mKeys[i], mValues[i]);
        }
    }

    /// {"keys":[...],"values":[...]} with the lists as they are: call OnBeforeSerialize first.
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["keys"] = serialization_detail::WriteList(mKeys);
        json["values"] = serialization_detail::WriteList(mValues);
        return json;
    }

    /// The lists of an object holding "keys" and "values" arrays of the right element types
    /// (other members are ignored); nothing otherwise. Call OnAfterDeserialize on the result.
    static std::optional<Serialization> FromJson(const nlohmann::json& json) {
        if (!json.is_object()) {
            return std::nullopt;
        }
        const auto keysJson = json.find("keys");
        const auto valuesJson = json.find("values");
        if (keysJson == json.end() || valuesJson == json.end()) {
            return std::nullopt;
        }
        auto readKeys = serialization_detail::ReadList<A>(*keysJson);
        auto readValues = serialization_detail::ReadList<B>(*valuesJson);
        if (!readKeys || !readValues) {
            return std::nullopt;
        }
        Serialization result;
        result.mKeys = std::move(*readKeys);
        result.mValues = std::move(*readValues);
        return result;
    }

    // The game's established field names: they are also the JSON member names.
    std::vector<A> mKeys;
    std::vector<B> mValues;
    std::map<A, B> mTarget; ///< not written: the lists carry it
};

/// The list form: {"target":[...]}.
template <class T> class Serialization<T, void> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : mTarget(std::move(list)) {}

    std::vector<T> ToList() const { return mTarget; }

    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["target"] = serialization_detail::WriteList(mTarget);
        return json;
    }

    /// What FromJson gives for the document the text holds (nothing for a text that is no
    /// JSON), read without building the document.
    static std::optional<std::vector<T>> ListFromText(std::string_view text) {
        serialization_detail::TargetListReader<T> reader;
        if (!nlohmann::json::sax_parse(text, &reader)) {
            return std::nullopt;
        }
        return reader.Take();
    }

    /// The list of an object holding a "target" array of the right element type; nothing
    /// otherwise.
    static std::optional<Serialization> FromJson(const nlohmann::json& json) {
        if (!json.is_object()) {
            return std::nullopt;
        }
        const auto list = json.find("target");
        if (list == json.end()) {
            return std::nullopt;
        }
        auto read = serialization_detail::ReadList<T>(*list);
        if (!read) {
            return std::nullopt;
        }
        return Serialization(std::move(*read));
    }

    std::vector<T> mTarget;
};
