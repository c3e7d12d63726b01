// The download of one film page and its cover, as the download jobs run it.

#include "CoverPicture.h"
#include "FetchUrl.h"
#include "FileReplace.h"
#include "FilmPage.h"
#include "PageText.h"
#include "ScratchFolder.h"

#include <filesystem>
#include <algorithm>
#include <fstream>

namespace {

bool FileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

// Read in one piece of the file's size: no stream buffer doubles the page.
std::string ReadWhole(const std::string& name) {
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  std::string text;
  if (!in) return text;
  text.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return text;
}

// A fetch into a file with the hooks' progress and cancel, following
// redirects. A body past limit is refused: by its announced length at the
// first block, or as it arrives.
bool FetchToFile(const std::string& url, const std::string& file, const TFilmPageHooks& hooks, std::int64_t limit) {
  TDownloadProgress progress;
  progress.OnProgress = [&hooks, limit](TDownloadProgress& p) {
    if (p.BytesRead > limit || p.Total > limit) {
      p.Cancel = true;
      return;
    }
    if (hooks.OnBytes) hooks.OnBytes(p.BytesRead, p.Total);
  };
  return FetchUrl({.Url = url,
                   .FileName = file,
                   .Progress = &progress,
                   .AllowRedirect = true,
                   .Limits = hooks.Limits,
                   .Stop = hooks.Cancel}) &&
         FileExists(file);
}

}  // namespace

TFilmPageDownload FetchFilmPage(const std::string& pageUrl, const std::string& pictureFile, const TFilmPageSetup& setup,
                                const TFilmPageHooks& hooks) {
  const auto step = [&hooks](int position) {
    if (hooks.OnStep) hooks.OnStep(position, 2);
  };
  step(0);
  if (hooks.OnBytes) hooks.OnBytes(0, 0);
  TFilmPageDownload result;
  ScratchFolder scratch;
  const std::string pageFile = scratch.File("Temp.tmp");
  step(1);
  if (!scratch.Ok() || !FetchToFile(pageUrl, pageFile, hooks, kMaxFilmPageBytes)) {
    if (hooks.ShowError) hooks.ShowError({"Strankusenepod", "Stránku se nepodařilo stáhnout !"});
    return result;
  }
  const std::string page = ReadWhole(pageFile);
  const TFilmPageResult parsed = ParseFilmPage(page, setup);
  result.Info = parsed.Info;
  if (hooks.ShowError) {
    if (parsed.ParserError)
      hooks.ShowError(*parsed.ParserError);
    else if (!parsed.FilmFound)
      hooks.ShowError(NoFilmFoundMessage());
  }

  if (pictureFile.empty() || !parsed.FilmFound) return result;
  const std::string address = FindPictureAddress(pageUrl, page, result.Info);
  if (address.empty()) return result;
  if (hooks.OnBytes) hooks.OnBytes(0, 0);
  step(2);
  // The cover comes into the scratch folder first, so an answer that is no
  // picture never replaces the one the film has. Its kind is known by its
  // bytes, whatever the address calls it; what is kept is always a JPEG.
  const std::string fetched = scratch.File("cover.jpg");
  if (!FetchToFile(address, fetched, hooks, kMaxCoverBytes)) return result;
  if (!StoreCoverAsJpeg(fetched, fetched)) return result;
  result.PictureDownloaded = SpecRenameFile(fetched, pictureFile) && FileExists(pictureFile);
  return result;
}
