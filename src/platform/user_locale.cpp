#include "platform/user_locale.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <utility>

#include "platform/system.h"
#include "platform/text.h"

namespace morvane::internal {
namespace {

// Threads point into a list of the distinct locales seen, because a thread_local with a destructor
// is not safe in a DLL. The list is never destroyed: a host's own destructors may still call us.
const UserLocale& ReadAndKeep() {
  struct Store {
    std::mutex mutex;
    std::list<UserLocale> locales;
  };
  static Store& store = *new Store;

  // The lock covers the reading too: the C library shares its locale data between threads, behind
  // locks that ThreadSanitizer cannot see.
  const std::lock_guard lock(store.mutex);
  UserLocale locale = ReadLocaleSeparators();
  const auto known = std::ranges::find(store.locales, locale);
  return known != store.locales.end() ? *known : store.locales.emplace_back(std::move(locale));
}

}  // namespace

UserLocale ReadLocaleSeparators() {
  UserLocale locale = ReadSystemLocale();
  for (std::string* separator :
       {&locale.decimal_separator, &locale.list_separator, &locale.thousands_separator,
        &locale.date_separator, &locale.time_separator}) {
    *separator = std::string(TrimSpaces(FirstCharacter(*separator)));
  }
  return locale;
}

const UserLocale& CurrentLocale() {
  thread_local const UserLocale* current = nullptr;
  if (current == nullptr) current = &ReadAndKeep();
  return *current;
}

}  // namespace morvane::internal
