// Sets or unsets one environment variable for a scope, and puts the old value back.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace arena::testing {

class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) saved_ = old;
    assign(value);
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;
  ~EnvVar() { assign(saved_ ? saved_->c_str() : nullptr); }

 private:
  void assign(const char* value) {
    if (value)
      ::setenv(name_.c_str(), value, 1);
    else
      ::unsetenv(name_.c_str());
    ::tzset();  // for TZ: localtime need not notice a change by itself
  }
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace arena::testing
