#pragma once
// The two word lists beside the catalogue: a dictionary that puts the sites'
// English genres into Czech, and the articles that film databases move behind
// a title ("Island, The"). Both are Windows-1250 text files whose first line
// is a heading; they are read on every use, so an edited list counts at once.
// A missing file leaves the text as it is.

#include <string>
#include <string_view>

// File names of the lists in a data folder (ending with "/").
std::string DictionaryFileIn(std::string_view dataDir);
std::string ArticlesFileIn(std::string_view dataDir);

// Every "text=replacement" line, in order, replaces each occurrence of its
// text (case-sensitive).
std::string TranslateByDictionary(std::string_view text, const std::string& dictionaryFile);

// "Island, The" becomes "The Island": the first listed word that ends the
// text after ", " (or ends it before a last "(...)") is put in front. A word
// in the middle stays: "Viva, Las Vegas".
std::string MoveTrailingArticle(std::string_view text, const std::string& articlesFile);
