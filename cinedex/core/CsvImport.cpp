/*
 * Plans and applies a CSV import in two steps. PlanImport passes every row through a Planner,
 * which maps fields to columns and skips blank rows and films already stored. It places each film
 * on an existing or newly planned medium and maps languages, directors, genres and actors to
 * lookup entries, collecting the new ones; nothing is written yet. ApplyImport then creates the
 * planned media, adds the films with their values and appends the new entries. ImportSummary words
 * the result.
 */
#include "CsvImport.h"

#include "CaseFold1250.h"
#include "CatalogueRecords.h"
#include "CsvValues.h"
#include "FilmPicture.h"
#include "QtText.h"
#include "SpreadsheetCell.h"
#include "TextPieces.h"
#include "Translate.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// "CDS 001" is a set of CDs, "CD 7" one CD, anything else a DVD.
std::string TypeFromName(std::string_view name) {
  // The first word up to a space, or the whole name when it has none, in lower case.
  const std::string word = AsciiLowerText(name.substr(0, name.find(' ')));
  if (word == "cds") return std::string(kTypeCdSet);
  if (word == "cd") return std::string(kTypeCd);
  return std::string(kTypeDvd);
}

std::string TitleKey(std::string_view title, std::string_view year) {
  std::string key = UpperCp1250(title);
  // The newline keeps title and year apart, so "A1" with no year and "A" of year 1 give different
  // keys.
  key += '\n';
  key += year;
  return key;
}

class Planner {
 public:
  // The store is read here once; later rows only consult these copies and the plan.
  Planner(const TDtStorage& store, const std::vector<ImportField>& fields) {
    // The first column of a field fills it.
    columns_.fill(SIZE_MAX);
    // Walking back from the last column lets an earlier column overwrite a later one: with
    // Director in columns 2 and 5, the field reads column 2. Unused fields keep SIZE_MAX.
    for (size_t c = fields.size(); c-- > 0;) columns_[size_t(fields[c])] = c;
    for (TDtNode* medium : MediaOf(store)) {
      if (KindOfMedium(medium) == MediumKind::Temporary) {
        // Only the first temporary medium is reused for temporary rows.
        if (!temporary_) temporary_ = medium;
      } else {
        // emplace keeps the first of several media sharing a name, and names are matched exactly.
        existingByName_.emplace(MediumName(medium), medium);
      }
      // Guids are compared upper-cased, so guids that differ only in case count as the same.
      for (TDtNode* film : FilmsOf(medium)) catalogueGuids_.insert(UpperCp1250(RecordValue(film, "guid")));
    }
    // usedGuids_ grows with the guids kept from rows, so a guid repeated in the file is kept for
    // its first film only.
    usedGuids_ = catalogueGuids_;
    // One index per list in LookupList's order, so lookups_[size_t(list)] is that list's index.
    for (int list = 0; list < 4; ++list) lookups_.emplace_back(LookupEntries(store, LookupList(list)));
  }

  void Row(const CsvRow& row) {
    // Field reads through row_, so row_ must be set before any other step of the row.
    row_ = &row;
    if (NothingToImport()) return;
    const std::string guid = TrimmedText(Field(ImportField::Guid));
    const bool usableGuid = GuidNamesFile(guid);
    // A film whose usable guid is already stored counts as a duplicate and adds nothing, not even
    // a medium.
    if (usableGuid && catalogueGuids_.count(UpperCp1250(guid))) {
      ++plan.duplicates;
      return;
    }
    PlannedFilm film;
    film.line = row.line;
    FilmValues& v = film.values;
    TitleWithLanguage title = SplitTitleLanguage(Field(ImportField::Title));
    // The export's "Title (LANG)" column wins, and the plain title is used only when that column
    // gives no title.
    if (title.title.empty()) title = {TrimmedText(Field(ImportField::PlainTitle)), {}};
    v.name = std::move(title.title);
    v.year = YearValue(Field(ImportField::Year));

    const std::string mediumName = TrimmedText(Field(ImportField::MediumName));
    const std::string type = AsciiLowerText(TrimmedText(Field(ImportField::MediumType)));
    const std::optional<size_t> known = KnownMedium(mediumName, type);
    // Only films stored before the import are compared, so the same title and year twice in the
    // file are both planned.
    if (known && IsDuplicate(*known, v)) {
      ++plan.duplicates;
      return;
    }
    v.lang1 = Language(title.language);
    const int discs = DiscCount(Field(ImportField::Discs));
    // A medium not found is planned only here, after the duplicate test, so a duplicate row plans
    // none.
    film.medium = known ? *known : NewMedium(mediumName, type, discs);
    const PlannedMedium& medium = plan.media[film.medium];
    // A DVD film's num is the row's disc count, or 1 without one. Other films take the medium's
    // count: an existing "cds" medium with num 3 gives 3.
    v.num = medium.type == kTypeDvd ? (discs > 0 ? discs : 1) : medium.count;

    const auto alternative = [this](ImportField field, std::string& title, std::string& language) {
      TitleWithLanguage split = SplitTitleLanguage(Field(field));
      title = std::move(split.title);
      language = Language(split.language);
    };
    alternative(ImportField::AltTitle1, v.altrTitle1, v.lang2);
    alternative(ImportField::AltTitle2, v.altrTitle2, v.lang3);
    alternative(ImportField::AltTitle3, v.altrTitle3, v.lang4);
    v.orglang = Language(Field(ImportField::OrgLang));
    v.sublang = Language(Field(ImportField::SubLang));
    v.rezie = Entries(LookupList::Director, Field(ImportField::Director), 1);
    v.genre = Entries(LookupList::Genre, Field(ImportField::Genres));
    v.hlActors = Entries(LookupList::Actors, Field(ImportField::Actors));
    v.cas = LengthValue(Field(ImportField::Length));
    v.ratio = RatingValue(Field(ImportField::Rating));
    v.desc = TrimmedText(Field(ImportField::Note));
    // The guid stays empty when it is unusable or already taken, and ApplyImport then gives the
    // film a new one.
    if (usableGuid && usedGuids_.insert(UpperCp1250(guid)).second) film.guid = guid;
    plan.films.push_back(std::move(film));
  }

  ImportPlan Finish() {
    // Copies the entries that each list's index remembered as new.
    for (size_t list = 0; list < lookups_.size(); ++list) plan.newEntries[list] = lookups_[list].NewEntries();
    // The plan is moved out, so Finish is called once, after the last row.
    return std::move(plan);
  }

  ImportPlan plan;

 private:
  // A short row lacks its last fields.
  std::string_view Field(ImportField field) const {
    const size_t c = columns_[size_t(field)];
    // A missing column has index SIZE_MAX and a short row lacks its last cells; both read as empty
    // text.
    return c < row_->fields.size() ? RemoveFormulaGuard(row_->fields[c]) : std::string_view();
  }

  // A row whose used columns are all blank is no film.
  bool NothingToImport() const {
    // Skip is left out of the test, so a row with text only in unused columns is no film.
    for (int f = int(ImportField::Skip) + 1; f < int(ImportField::Count); ++f)
      if (!TrimmedText(Field(ImportField(f))).empty()) return false;
    return true;
  }

  // A language field keeps only its first entry.
  std::string Language(std::string_view text) { return Entries(LookupList::Lang, text, 1); }

  // The entries the text's pieces stand for, joined by ","; at most `limit`.
  std::string Entries(LookupList list, std::string_view text, size_t limit = SIZE_MAX) {
    std::string joined;
    std::vector<std::string> taken;
    for (const std::string& piece : ListPieces(text)) {
      // The limit counts distinct entries; a piece standing for an entry already taken is passed
      // over.
      if (taken.size() >= limit) break;
      std::string entry = lookups_[size_t(list)].Take(piece);
      if (std::find(taken.begin(), taken.end(), entry) != taken.end()) continue;
      if (!joined.empty()) joined += ',';
      joined += entry;
      taken.push_back(std::move(entry));
    }
    return joined;
  }

  // A medium that exists or was planned by an earlier row.
  std::optional<size_t> KnownMedium(const std::string& name, const std::string& type) {
    // A blank medium name or the type "temporary" means the temporary medium, keyed by "".
    const bool temporary = name.empty() || type == kTypeTemporary;
    const std::string key = temporary ? std::string() : name;
    // A medium met by an earlier row keeps its plan slot, so all its films share one index.
    if (auto planned = plannedByName_.find(key); planned != plannedByName_.end()) return planned->second;
    TDtNode* existing = nullptr;
    if (temporary) {
      existing = temporary_;
    } else if (auto found = existingByName_.find(name); found != existingByName_.end()) {
      existing = found->second;
    }
    if (!existing) return std::nullopt;
    PlannedMedium medium;
    medium.existing = existing;
    // An existing medium keeps its stored type, name and num, and a missing num reads as 1. The
    // row's type is not compared.
    medium.type = RecordValue(existing, "type");
    medium.name = MediumName(existing);
    medium.count = RecordInt(existing, "num", 1);
    return AddPlanned(key, std::move(medium));
  }

  size_t NewMedium(const std::string& name, const std::string& type, int discs) {
    const bool temporary = name.empty() || type == kTypeTemporary;
    PlannedMedium medium;
    if (temporary) {
      medium.type = kTypeTemporary;
      // A named temporary medium keeps its name, yet shares the "" key with every other temporary
      // row.
      medium.name = name.empty() ? ToCp1250(TemporaryMediumCaption()) : name;
    } else {
      // A type other than cd, cds or dvd, blank included, is taken from the name: "CDS 001"
      // becomes a set of CDs.
      medium.type = type == kTypeCd || type == kTypeCdSet || type == kTypeDvd ? type : TypeFromName(name);
      medium.name = name;
      // A DVD medium keeps the count PlannedMedium starts with; its films carry the disc count
      // instead.
      if (medium.type != kTypeDvd && discs > 0) medium.count = discs;
    }
    ++plan.newMedia;
    return AddPlanned(temporary ? std::string() : name, std::move(medium));
  }

  size_t AddPlanned(const std::string& key, PlannedMedium medium) {
    plan.media.push_back(std::move(medium));
    // emplace never replaces here, because each key is added only after the lookups above found
    // none.
    plannedByName_.emplace(key, plan.media.size() - 1);
    return plan.media.size() - 1;
  }

  // A film of the same title and year on the same medium, read once per medium.
  bool IsDuplicate(size_t medium, const FilmValues& v) {
    const TDtNode* node = plan.media[medium].existing;
    if (!node) return false;
    // A medium's title set is built on its first test and reused for later rows on that medium.
    auto [titles, fresh] = titlesOfMedium_.try_emplace(node);
    if (fresh)
      for (TDtNode* film : FilmsOf(node))
        titles->second.insert(TitleKey(RecordValue(film, "name"), RecordValue(film, "year")));
    return titles->second.count(TitleKey(v.name, v.year)) > 0;
  }

  std::array<size_t, size_t(ImportField::Count)> columns_;
  const CsvRow* row_ = nullptr;
  TDtNode* temporary_ = nullptr;
  std::unordered_map<std::string, TDtNode*> existingByName_;
  std::unordered_map<std::string, size_t> plannedByName_;  // "" is the temporary medium
  std::unordered_map<const TDtNode*, std::unordered_set<std::string>> titlesOfMedium_;
  std::unordered_set<std::string> catalogueGuids_, usedGuids_;
  std::vector<LookupEntryIndex> lookups_;
};

}  // namespace

QString TemporaryMediumCaption() { return Translate("Docasne", QStringLiteral("Dočasné")); }

ImportPlan PlanImport(const TDtStorage& store, const CsvTable& table, const std::vector<ImportField>& fields) {
  Planner planner(store, fields);
  // A column counts as unused when it has a title but no field, or Skip, was chosen for it.
  for (size_t c = 0; c < table.titles.size(); ++c)
    if ((c >= fields.size() || fields[c] == ImportField::Skip) && !table.titles[c].empty())
      planner.plan.unusedColumns.push_back(table.titles[c]);
  // Rows go in file order, so the first row naming a medium or a guid claims it.
  for (const CsvRow& row : table.rows) planner.Row(row);
  ImportPlan plan = planner.Finish();
  plan.transliterated = table.transliterated;
  return plan;
}

void ApplyImport(TDtStorage& store, const ImportPlan& plan, const std::function<std::string()>& newGuid,
                 const std::function<void(size_t added)>& progress) {
  std::vector<TDtNode*> media;
  media.reserve(plan.media.size());
  // Media are created in plan order, so media[f.medium] is the node of each film's planned medium.
  for (const PlannedMedium& m : plan.media)
    media.push_back(m.existing ? m.existing : AddMedium(store, m.type, m.count, m.name));
  for (const PlannedFilm& f : plan.films) {
    TDtNode* film = AddFilm(store, media[f.medium], f.values.name, f.guid.empty() ? newGuid() : f.guid);
    WriteFilmValues(store, film, f.values);
    // added is the film's 1-based place, so progress is called after films 2000, 4000 and so on,
    // not after the last one.
    if (const size_t added = size_t(&f - plan.films.data()) + 1; progress && added % 2000 == 0) progress(added);
  }
  // The new entries are appended only after all films are written.
  for (size_t list = 0; list < plan.newEntries.size(); ++list)
    AppendLookupEntries(store, LookupList(list), plan.newEntries[list]);
}

QString ImportSummary(const ImportPlan& plan) {
  QString text = Translate("CsvSummary", QStringLiteral("Importováno filmů: %1, nových médií: %2, přeskočeno duplicit: %3."))
                     .arg(plan.films.size())
                     .arg(plan.newMedia)
                     .arg(plan.duplicates);
  if (!plan.unusedColumns.empty()) {
    QStringList titles;
    // The stored titles are Windows-1250 and are converted for display.
    for (const std::string& title : plan.unusedColumns) titles << FromCp1250(title);
    text += QLatin1Char('\n') +
            Translate("CsvUnusedColumns", QStringLiteral("Nepoužité sloupce: %1.")).arg(titles.join(QStringLiteral(", ")));
  }
  // A line is added only when the table reports a transliteration.
  if (!plan.transliterated.empty())
    text += QLatin1Char('\n') + Translate("CsvLatin", QStringLiteral("Přepsáno do latinky: %1."))
                                    .arg(QString::fromStdString(plan.transliterated));
  return text;
}
