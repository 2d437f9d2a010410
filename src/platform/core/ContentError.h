#pragma once
// The one error the platform raises: a content or file problem, with the file,
// object and field it concerns already in the message. The program turns it into
// a message on stderr and exit status 2.
#include <stdexcept>
#include <string>

struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
