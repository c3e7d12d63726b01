#pragma once
// Small catalogues for the search tests, written in UTF-8 and stored as the
// program keeps them (Windows-1250).

#include "CodePage1250.h"
#include "XmlDsq4.h"

#include <string>

// `media` holds the Medium elements, in UTF-8.
inline void LoadCatalogue(TDtStorage& store, const std::string& media) {
  const std::string xml = "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n<root><main DBversion=\"3\"/><Medias>" +
                          media + "</Medias></root>";
  store.ParseBuffer(Utf8ToCp1250(xml));
}

inline std::string Cp(const std::string& utf8) { return Utf8ToCp1250(utf8); }

// Three media, six films: the cases of the search tests.
inline const char* const kSearchMedia =
    "<Medium type=\"cd\" num=\"1\" name=\"CD 001\">"
    "<Movie guid=\"{1}\" name=\"Noční vlak\" altr_title1=\"Švestka\" lang1=\"CZ\" orglang=\"CZ\" rezie=\"Jan Novák\""
    " genre=\"Drama\" hl_actors=\"Věra Benešová\" cas=\"1:30:00\" ratio=\"50,00%\" year=\"1999\" desc=\"první\"/>"
    "<Movie guid=\"{2}\" name=\"Tichá voda\" cas=\"2:17:00\" ratio=\"51,03%\" year=\"2005\" desc=\"druhý; s hrou\"/>"
    "</Medium>"
    "<Medium type=\"dvd\" num=\"1\" name=\"DVD 001\">"
    "<Movie guid=\"{3}\" name=\"Stará hra\" cas=\"0:59:00\" ratio=\"  ,  %\" year=\"1980\" num=\"2\"/>"
    "<Movie guid=\"{4}\" name=\"Bez roku\" ratio=\"12,50%\"/>"
    "</Medium>"
    "<Medium type=\"cds\" num=\"3\" name=\"CDS 002\">"
    "<Movie guid=\"{5}\" name=\"Svět\" cas=\"x:y:z\" year=\"2010\" ratio=\"99,00%\"/>"
    "<Movie guid=\"{6}\" name=\"Sven\" year=\"abc\" ratio=\"30,00%\"/>"
    "</Medium>";
