/*
 * Builds a synthetic catalogue XML text in Windows-1250 from a seeded shift-and-xor generator.
 * GenerateCatalogue writes the fixed header and main element, then groups films into media, with
 * AppendMovie drawing each film from shared word lists, and then adds the combo lists and the
 * fixed filter and option elements. Every random choice comes from one Rng passed through all the
 * helpers in call order. Adding, removing or reordering a single draw therefore changes every
 * later byte for the same seed.
 */
#include "CatalogueGenerator.h"

#include "CodePage1250.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Small deterministic generator so every run benchmarks identical bytes.
class Rng {
public:
    // The seed is scrambled in 32-bit unsigned arithmetic, where the product wraps, and only then
    // widened into the 64-bit state. The +1 turns seed 0 into state 1 rather than 0, a state the
    // shift-xor steps would never leave.
    explicit Rng(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t Next()
    {
        // Three shift-xor steps mix the 64-bit state. The result drops the low 11 bits, and the
        // cast keeps the next 32, bits 11 to 42.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 11);
    }
    // Gives a value in [0, n) by plain modulo; for example, Next() = 1003 and n = 40 give 3. n
    // must be nonzero, so every list indexed this way or handed to Pick or Title must be
    // non-empty.
    std::size_t Below(std::size_t n) { return Next() % n; }

private:
    std::uint64_t state_;
};

// Word lists are kept in UTF-8 here and turned into Windows-1250 once.
std::vector<std::string> ToCp1250(std::initializer_list<const char*> words)
{
    // Converts the words in order, so each index matches the position in the source list.
    std::vector<std::string> out;
    for (const char* w : words)
        out.push_back(Utf8ToCp1250(w));
    return out;
}

// Holds every list already in the output encoding, so values can be appended raw. One instance is
// built and shared through the static in GenerateCatalogue.
struct Words {
    std::vector<std::string> title = ToCp1250({
        "Noční", "vlak", "Žlutý", "kůň", "Štěstí", "Řeka", "Černá", "hodinka", "Úsvit", "ďábla",
        "Příběh", "lásky", "Návrat", "domů", "Čarodějův", "učeň", "Ledová", "královna", "Bouře",
        "nad", "městem", "Tajemství", "hradu", "Pošťák", "Skřítek", "Dítě", "Ozvěna", "Půlnoc"});
    // Left unconverted because every entry is plain ASCII, which Windows-1250 encodes the same
    // way.
    std::vector<std::string> foreign = {"Night", "Train", "The", "Last", "River", "Dark", "Hour",
        "Return", "Home", "Storm", "Over", "City", "Secret", "Castle", "Winter", "Echo", "Blue"};
    std::vector<std::string> lang = ToCp1250({"CZ", "EN", "DE", "FR", "SK", "RU", "IT", "ES"});
    std::vector<std::string> director = ToCp1250({"Jiří Menzel", "Miloš Forman", "Věra Chytilová",
        "Jan Svěrák", "Karel Zeman", "Oldřich Lipský", "Ridley Scott", "Agnès Varda",
        "Juraj Jakubisko", "František Vláčil"});
    std::vector<std::string> genre = ToCp1250({"Akční", "Drama", "Komedie", "Thriller",
        "Dobrodružný", "Rodinný", "Válečný", "Sci-Fi", "Romantický", "Horor"});
    std::vector<std::string> actor = ToCp1250({"Rudolf Hrušínský", "Vlasta Burian", "Libuše Šafránková",
        "Jiřina Bohdalová", "Ivan Trojan", "Zdeněk Svěrák", "Bolek Polívka", "Tatiana Vilhelmová",
        "Karel Roden", "Anna Geislerová", "Josef Abrhám", "Jana Brejchová"});
    // Three of the eight entries are empty, so desc comes out blank for about 3 films in 8.
    std::vector<std::string> note = ToCp1250({"", "", "", "půjčeno", "originál", "kopie",
        "bez titulků", "režisérská verze"});
    // The CR LF pair ends up inside the AboutText attribute value unchanged.
    std::string about = Utf8ToCp1250("Příběh se odehrává v malém městě na jihu Čech.\r\n"
                                     "Hlavní hrdina se vrací domů po dlouhých letech.");
};

// Appends ` name="value"` with the value copied verbatim and no escaping. Callers must pass text
// without double quotes, and any ampersand must already be an entity, as in Title.
void Put(std::string& out, const char* name, const std::string& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

// One to `most` random entries of `list`, `sep` between them.
std::string Pick(Rng& rng, const std::vector<std::string>& list, std::size_t most, char sep)
{
    std::string out;
    // The count runs from 1 to most inclusive: with most = 4, Below(4) gives 0..3, so 1..4
    // entries. Entries can repeat, since each index is drawn on its own.
    std::size_t n = 1 + rng.Below(most);
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            out += sep;
        out += list[rng.Below(list.size())];
    }
    return out;
}

std::string Guid(Rng& rng)
{
    // Needs 38 characters plus the terminator: braces, four dashes and 8+4+4+4+12 hex digits. The
    // last group joins a 16-bit value and a 32-bit value.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%04X-%04X%08X}", rng.Next(), rng.Next() & 0xFFFF,
                  rng.Next() & 0xFFFF, rng.Next() & 0xFFFF, rng.Next() & 0xFFFF, rng.Next());
    return buf;
}

std::string Title(Rng& rng, const std::vector<std::string>& words, std::size_t most)
{
    std::string out = Pick(rng, words, most, ' ');
    // Now and then a title needs escaping, as real catalogues have.
    if (rng.Below(40) == 0)
        out += " &amp; spol.";
    // The 1-in-40 draw happens for every title whether or not the suffix is added, so it always
    // consumes one value.
    return out;
}

void AppendMovie(std::string& out, Rng& rng, const Words& w, bool onDvd)
{
    // Attributes are written in a fixed order. Optional ones (altr_title2 one time in three,
    // AboutText one time in five) consume extra draws only when taken, which shifts all later
    // values.
    out += "      <Movie";
    Put(out, "guid", Guid(rng));
    Put(out, "name", Title(rng, w.title, 4));
    Put(out, "altr_title1", Title(rng, w.foreign, 4));
    Put(out, "altr_title2", rng.Below(3) == 0 ? Title(rng, w.title, 3) : std::string());
    Put(out, "altr_title3", "");
    Put(out, "desc", w.note[rng.Below(w.note.size())]);
    Put(out, "lang1", "CZ");
    Put(out, "lang2", "EN");
    Put(out, "lang3", "");
    Put(out, "lang4", "");
    Put(out, "orglang", w.lang[rng.Below(w.lang.size())]);
    Put(out, "sublang", w.lang[rng.Below(w.lang.size())]);
    Put(out, "rezie", w.director[rng.Below(w.director.size())]);
    Put(out, "genre", Pick(rng, w.genre, 3, ','));
    Put(out, "hl_actors", Pick(rng, w.actor, 4, ','));
    char buf[32];
    // Running time runs from 1:00:00 to 2:59:00: the hour is 1 + Below(2) and the minutes are
    // 0..59, padded to two digits.
    std::snprintf(buf, sizeof buf, "%u:%02u:00", unsigned(1 + rng.Below(2)), unsigned(rng.Below(60)));
    Put(out, "cas", buf);
    // Two zero-padded numbers, a comma and a literal percent sign (%% in the format); for example,
    // 7 and 42 give "07,42%".
    std::snprintf(buf, sizeof buf, "%02u,%02u%%", unsigned(rng.Below(100)), unsigned(rng.Below(100)));
    Put(out, "ratio", buf);
    // The year falls between 1930 and 2009.
    std::snprintf(buf, sizeof buf, "%u", unsigned(1930 + rng.Below(80)));
    Put(out, "year", buf);
    std::snprintf(buf, sizeof buf, "%u", unsigned(rng.Below(300000)));
    Put(out, "url_csfd", std::string("http://www.csfd.cz/film/") + buf);
    // Only films on a dvd medium carry num.
    if (onDvd)
        Put(out, "num", "1");
    Put(out, "source", "0");
    if (rng.Below(5) == 0)
        Put(out, "AboutText", w.about);
    out += "/>\r\n";
}

} // namespace

std::string GenerateCatalogue(std::size_t filmCount, unsigned seed)
{
    // Built on the first call and reused by every later call, so the word lists are converted only
    // once.
    static const Words words;
    Rng rng(seed);
    std::string out;
    // Estimates 480 bytes per film plus 4096 for the fixed parts. A low guess only costs
    // reallocations.
    out.reserve(filmCount * 480 + 4096);
    out += "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n";
    out += "<root>\r\n";
    out += "  <main DBversion=\"3\" top=\"0.1\" left=\"0.0833\" Lang=\"\" stretchpictures=\"0\""
           " showadvancedpanel=\"1\" findingdia=\"0\" mediaslevel=\"1\" mediasindex=\"1\""
           " filmindex=\"0\"/>\r\n";
    out += "  <Medias>\r\n";
    static const std::array<const char*, 3> types = {"cd", "cds", "dvd"};
    std::size_t written = 0;
    // Media are numbered from 1, and the loop runs until filmCount films are written. A filmCount
    // of 0 leaves Medias empty.
    for (unsigned medium = 1; written < filmCount; ++medium) {
        const char* type = types[rng.Below(types.size())];
        // Each medium holds 1 to 12 films, capped by what remains. With 5 films left and a draw of
        // 9, the medium gets 5 and the loop ends.
        std::size_t films = std::min<std::size_t>(1 + rng.Below(12), filmCount - written);
        char label[16];
        // Zero-padded to three digits, so medium 7 becomes "007". From 1000 on, the label simply
        // grows.
        std::snprintf(label, sizeof label, "%03u", medium);
        out += "    <Medium";
        Put(out, "type", type);
        // Only "cds" has 's' at index 2 ("cd" has its terminator there), so cds media get num 2
        // and the others get 1. On the next use, type[0] == 'd' marks dvd films.
        Put(out, "num", type[2] == 's' ? "2" : "1");
        Put(out, "name", label);
        Put(out, "guid", Guid(rng));
        out += ">\r\n";
        for (std::size_t i = 0; i < films; ++i)
            AppendMovie(out, rng, words, type[0] == 'd');
        written += films;
        out += "    </Medium>\r\n";
    }
    out += "  </Medias>\r\n";
    out += "  <Combos>\r\n";
    // Joins the list with commas and no trailing separator, so lang gives
    // "CZ,EN,DE,FR,SK,RU,IT,ES". The combos make no random draws and leave the stream untouched.
    auto combo = [&](const char* name, const std::vector<std::string>& list) {
        std::string data;
        for (const auto& item : list)
            data += (data.empty() ? "" : ",") + item;
        out += "    <Combo";
        Put(out, "name", name);
        Put(out, "data", data);
        out += "/>\r\n";
    };
    combo("lang", words.lang);
    combo("rezie", words.director);
    combo("genre", words.genre);
    combo("actors", words.actor);
    out += "  </Combos>\r\n";
    out += "  <Filter widths=\"64|120|120|80|40|40\" SortColumn=\"1\" SortDirection=\"0\"/>\r\n";
    out += "  <Options>\r\n";
    out += "    <AddMovieDlg DownloadInfoNow=\"1\" AllServers=\"1\" IMDB=\"1\" CSFD=\"1\" FDB=\"1\"/>\r\n";
    out += "    <DefComboLang cmbLang1=\"CZ\" cmbLang2=\"EN\" cmbLang3=\"\" cmbLang4=\"\""
           " cmbOrgLang=\"CZ\" cmbSubLang=\"CZ\"/>\r\n";
    out += "  </Options>\r\n";
    out += "</root>\r\n";
    return out;
}
