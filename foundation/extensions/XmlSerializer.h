#pragma once
// Values saved to and read from XML files.
//
// C++ cannot list a type's members, so a type that is saved lists them itself,
// once, for both directions:
//
//   struct HighScore {
//     std::string Name;
//     int Points = 0;
//     std::vector<float> Laps;
//     template <class Self, class Visit>
//     static void XmlMembers(Self& self, Visit& visit) {
//       visit("Name", self.Name);
//       visit("Points", self.Points);
//       visit("Laps", self.Laps);
//     }
//   };
//
// Members may be booleans, numbers, enumerations (as their numbers), texts,
// other such types and vectors of any of these. Each member is an element of its
// name holding its value; a vector's items are elements named after the item
// type ("int", "float", "string", "boolean", a record's type name). The root
// element is named after the type (the part after the last '+' of its name
// without namespaces), or after `static constexpr std::string_view XmlRoot` when
// the type has one. Numbers are written so that they read back exactly, the same
// under every locale.
//
// Reading takes members by name in any order; members missing from the file
// keep the values a default-made value has, and unknown elements are skipped.

#include <cctype>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "foundation/extensions/XmlDocument.h"
#include "platform/core/TypeName.h"

// Opening or writing the file failed.
class XmlFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace xml_detail {

struct Probe {
  template <class M>
  void operator()(std::string_view, M&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& value, Probe& probe) {
  T::XmlMembers(value, probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                 !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                 !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <class T>
concept Value = std::is_same_v<T, bool> || std::is_same_v<T, std::string> || Number<T> ||
    std::is_enum_v<T> || Record<T> || IsVector<T>::value;

template <class T>
std::string ElementName();

template <class T>
std::string TypeElementName() {
  if constexpr (requires { T::XmlRoot; }) {
    return std::string(T::XmlRoot);
  } else {
    const std::string full = engine::TypeNameWithoutNamespace<T>();
    const auto plus = full.rfind('+');
    return plus == std::string::npos ? full : full.substr(plus + 1);
  }
}

// The element name of a vector item of type T.
template <class T>
std::string ElementName() {
  if constexpr (std::is_same_v<T, bool>)
    return "boolean";
  else if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (std::is_floating_point_v<T>)
    return sizeof(T) == sizeof(float) ? "float" : "double";
  else if constexpr (std::is_integral_v<T>) {
    constexpr const char* kSigned[] = {"byte", "short", "int", "long"};
    constexpr const char* kUnsigned[] = {"unsignedByte", "unsignedShort", "unsignedInt",
                                         "unsignedLong"};
    constexpr int size = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3;
    return std::is_signed_v<T> ? kSigned[size] : kUnsigned[size];
  } else if constexpr (IsVector<T>::value) {
    std::string item = ElementName<typename T::value_type>();
    item[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
    return "ArrayOf" + item;
  } else {
    return TypeElementName<T>();
  }
}

std::string FormatFloating(double value, bool single);
double ParseFloating(std::string_view text, bool single);
std::string_view Trim(std::string_view text);

template <class T>
void Write(XmlElement& e, const T& value);

struct Writer {
  XmlElement& parent;
  template <class M>
  void operator()(std::string_view name, const M& member) {
    static_assert(Value<M>, "a saved member must be a value XmlSerializer knows");
    Write(parent.Add(std::string(name)), member);
  }
};

template <class T>
void Write(XmlElement& e, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    e.text = value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, std::string>) {
    e.text = value;
  } else if constexpr (std::is_enum_v<T>) {
    e.text = std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    e.text = FormatFloating(static_cast<double>(value), sizeof(T) == sizeof(float));
  } else if constexpr (Number<T>) {
    e.text = std::to_string(value);
  } else if constexpr (IsVector<T>::value) {
    const std::string item = ElementName<typename T::value_type>();
    for (const auto& v : value)
      Write(e.Add(item), v);
  } else {
    static_assert(Record<T>, "XmlSerializer needs a record that lists its XmlMembers");
    Writer writer{e};
    T::XmlMembers(value, writer);
  }
}

template <class T>
void Read(const XmlElement& e, T& value);

struct Reader {
  const XmlElement& element;
  template <class M>
  void operator()(std::string_view name, M& member) {
    static_assert(Value<M>, "a saved member must be a value XmlSerializer knows");
    if (const XmlElement* child = element.Child(name))
      Read(*child, member);
  }
};

template <class I>
I ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  I parsed{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw XmlError("\"" + std::string(text) + "\" is not a whole number of the right size");
  return parsed;
}

template <class T>
void Read(const XmlElement& e, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    const std::string_view t = Trim(e.text);
    if (t == "true" || t == "1")
      value = true;
    else if (t == "false" || t == "0")
      value = false;
    else
      throw XmlError("\"" + e.text + "\" is not true or false");
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = e.text;
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(ParseInteger<std::underlying_type_t<T>>(e.text));
  } else if constexpr (std::is_floating_point_v<T>) {
    value = static_cast<T>(ParseFloating(e.text, sizeof(T) == sizeof(float)));
  } else if constexpr (Number<T>) {
    value = ParseInteger<T>(e.text);
  } else if constexpr (IsVector<T>::value) {
    value.clear();
    const std::string item = ElementName<typename T::value_type>();
    for (const XmlElement& child : e.children) {
      if (child.name != item)
        continue;
      typename T::value_type v{};
      Read(child, v);
      value.push_back(std::move(v));
    }
  } else {
    static_assert(Record<T>, "XmlSerializer needs a record that lists its XmlMembers");
    Reader reader{e};
    T::XmlMembers(value, reader);
  }
}

// The file's bytes, or none when there is no file; XmlFileError when it is there
// but cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
// Creates or empties the file and writes the text; XmlFileError when it cannot.
void WriteFile(const std::string& path, const std::string& text);
void LogSerializeError(const std::string& path, const std::exception& e);
void LogDeserializeError(const std::string& path, const std::exception& e);

}  // namespace xml_detail

class XmlSerializer {
 public:
  // Writes the value to the file as UTF-8 XML, replacing what was there, and
  // answers true. A value the serialiser cannot write (a text XML cannot carry)
  // is logged, leaves the file as it was and answers false, so a caller never
  // takes an unwritten value for a saved one; a file that cannot be opened or
  // written raises XmlFileError.
  template <xml_detail::Record T>
  static bool Serialize(const T& value, const std::string& path) {
    std::string document;
    try {
      XmlElement root{xml_detail::TypeElementName<T>(), {}, {}};
      xml_detail::Write(root, value);
      document = XmlDocument::Write(root);
    } catch (const XmlError& e) {
      xml_detail::LogSerializeError(path, e);
      return false;
    }
    xml_detail::WriteFile(path, document);
    return true;
  }

  // The value read from the file; none when there is no file, when it holds a
  // value of another type, or when it cannot be read as one (logged). A file that
  // is there but cannot be opened raises XmlFileError.
  template <xml_detail::Record T>
  static std::optional<T> Deserialize(const std::string& path) {
    const auto text = xml_detail::ReadFile(path);
    if (!text)
      return std::nullopt;
    try {
      const XmlElement root = XmlDocument::Parse(*text);
      const std::string expected = xml_detail::TypeElementName<T>();
      if (root.name != expected)
        throw XmlError("the file holds a " + root.name + ", not a " + expected);
      T value{};
      xml_detail::Read(root, value);
      return value;
    } catch (const XmlError& e) {
      xml_detail::LogDeserializeError(path, e);
      return std::nullopt;
    }
  }
};
