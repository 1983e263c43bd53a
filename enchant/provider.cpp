// The module that Enchant loads: its one entry point makes the provider, whose dictionaries are
// Spellers. Everything that Enchant frees is made with GLib's allocator, and no exception gets
// past the C interface: a failure is an error Enchant can tell.
#include <enchant-provider.h>
#include <glib.h>

#include <cstring>
#include <exception>

#include "dictionary/installed_languages.h"
#include "enchant/module_place.h"
#include "enchant/speller.h"

namespace {

using lexivet::enchant::Speller;

// How many suggestions a word gets, as in the Ispell pipe.
constexpr std::size_t kSuggestions = 10;

Speller& spellerOf(EnchantDict* dict) {
  // user_data holds the Speller that requestDict released into it, so the reference is good until
  // disposeDict runs.
  return *static_cast<Speller*>(dict->user_data);
}

// A list as Enchant takes it: GLib strings in a GLib array ending in NULL; NULL for none.
char** stringList(const std::vector<std::string>& strings, size_t* count) {
  *count = strings.size();
  if (strings.empty()) return nullptr;
  // The array is zero-filled with one slot to spare, which ends the list: two strings take three
  // pointers, and the third stays NULL. Each string is copied, so the list outlives the vector.
  char** list = g_new0(char*, strings.size() + 1);
  for (std::size_t i = 0; i < strings.size(); ++i) list[i] = g_strdup(strings[i].c_str());
  return list;
}

// Answers in Enchant's codes: 0 for a listed word, 1 for one that is not, -1 for no answer. Text
// that is not valid UTF-8 gives -1 with no error text set here; an exception gives -1 with its
// message.
int dictCheck(EnchantDict* dict, const char* const word, size_t length) {
  try {
    const auto listed = spellerOf(dict).isListed({word, length});
    if (!listed) return -1;
    return *listed ? 0 : 1;
  } catch (const std::exception& e) {
    enchant_dict_set_error(dict, e.what());
    return -1;
  }
}

char** dictSuggest(EnchantDict* dict, const char* const word, size_t length, size_t* count) {
  try {
    return stringList(spellerOf(dict).suggest({word, length}, kSuggestions), count);
  } catch (const std::exception& e) {
    // When suggest throws, stringList has not run, so the count is still unset and must be zeroed
    // to agree with the null list.
    enchant_dict_set_error(dict, e.what());
    *count = 0;
    return nullptr;
  }
}

void dictAdd(EnchantDict* dict, const char* const word, size_t length) {
  try {
    // The hook returns nothing, so the error text is the only way a refusal reaches the caller.
    if (const auto added = spellerOf(dict).add({word, length}); !added) {
      enchant_dict_set_error(dict, ("not added to the custom dictionary: " + added.why()).c_str());
    }
  } catch (const std::exception& e) {
    enchant_dict_set_error(dict, e.what());
  }
}

const char* dictExtraWordCharacters(EnchantDict*) {
  return lexivet::enchant::extraWordCharacters();
}

int dictIsWordCharacter(EnchantDict*, uint32_t c, size_t n) {
  using lexivet::enchant::WordPlace;
  // Enchant passes 0 for the start of a word, 1 for its middle and 2 for its end. An apostrophe
  // therefore gives 1 only when n is 1.
  const WordPlace place = n == 0 ? WordPlace::Start : n == 1 ? WordPlace::Inside : WordPlace::End;
  return lexivet::enchant::isWordCharacter(c, place) ? 1 : 0;
}

EnchantDict* requestDict(EnchantProvider* provider, const char* const tag) {
  try {
    auto speller = Speller::open(lexivet::enchant::moduleLanguagesFolder(), tag);
    if (!speller) {
      enchant_provider_set_error(provider, speller.why().c_str());
      return nullptr;
    }
    EnchantDict* dict = g_new0(EnchantDict, 1);
    // Ownership passes from the unique_ptr to the C struct here. Only plain assignments follow, so
    // nothing can throw and leak the Speller.
    dict->user_data = speller->release();
    dict->check = dictCheck;
    dict->suggest = dictSuggest;
    dict->add_to_personal = dictAdd;
    dict->get_extra_word_characters = dictExtraWordCharacters;
    dict->is_word_character = dictIsWordCharacter;
    return dict;
  } catch (const std::exception& e) {
    enchant_provider_set_error(provider, e.what());
    return nullptr;
  }
}

void disposeDict(EnchantProvider*, EnchantDict* dict) {
  // The Speller goes first, since the pointer to it lies in the struct freed next. It was made
  // with new and the struct with g_new0, so each needs its own way of freeing.
  delete &spellerOf(dict);
  g_free(dict);
}

std::vector<std::string> installedNames() {
  std::vector<std::string> names;
  for (const auto& language :
       lexivet::dictionary::installedLanguages(lexivet::enchant::moduleLanguagesFolder())) {
    names.push_back(lexivet::enchant::enchantName(language.language.tag));
  }
  return names;
}

// A failure while reading the folder looks the same as no installed languages: a null list and a
// count of 0.
char** listDicts(EnchantProvider*, size_t* count) {
  try {
    return stringList(installedNames(), count);
  } catch (const std::exception&) {
    *count = 0;
    return nullptr;
  }
}

int dictionaryExists(EnchantProvider*, const char* const tag) {
  try {
    const auto directory =
        lexivet::enchant::languageDirectory(lexivet::enchant::moduleLanguagesFolder(), tag);
    // Only the language's directory is looked up and no dictionary is opened, so requestDict can
    // still fail after a 1 here.
    return directory ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

const char* identify(EnchantProvider*) {
  return "lexivet";
}
const char* describe(EnchantProvider*) {
  return "Lexivet Provider";
}
void dispose(EnchantProvider* provider) {
  g_free(provider);
}

}  // namespace

// C linkage and default visibility keep the symbol findable under its plain name when Enchant
// loads the module. The struct is zero-filled, so any hook not assigned below stays null.
extern "C" __attribute__((visibility("default"))) EnchantProvider* init_enchant_provider() {
  EnchantProvider* provider = g_new0(EnchantProvider, 1);
  provider->dispose = dispose;
  provider->request_dict = requestDict;
  provider->dispose_dict = disposeDict;
  provider->dictionary_exists = dictionaryExists;
  provider->identify = identify;
  provider->describe = describe;
  provider->list_dicts = listDicts;
  return provider;
}
