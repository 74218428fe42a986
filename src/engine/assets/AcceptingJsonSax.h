#pragma once
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace fern::engine {

/// A SAX reader that accepts every value and stops at the first parse error: the base of the
/// one-pass checks that look at a document before it is read into memory (where its first
/// error is, how many members its objects have). A check overrides only what it looks at.
struct AcceptingJsonSax : nlohmann::json_sax<nlohmann::ordered_json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

} // namespace fern::engine
