#include "cli/cli.h"

#include <optional>
#include <ostream>
#include <string_view>

#include "app/translate.h"
#include "cli/out_text.h"
#include "cli/verbs.h"

namespace zor {
namespace {

struct Verb {
  std::string_view name;
  int (*run)(const cli::Args&, std::ostream&, std::ostream&);
  std::string_view usage;
};

int Help(const cli::Args&, std::ostream& out, std::ostream&);

// Verbs in the order --help lists them.
constexpr Verb kVerbs[] = {
    {"--help", Help, N_("--help                          this text")},
    {"--version", cli::Version, N_("--version                       program name and version")},
    {"--xml-tree", cli::XmlTree,
     N_("--xml-tree [--own | --validating] FILE   an XML file's node tree, one JSON line per node")},
    {"--thumbnail", cli::Thumbnail,
     N_("--thumbnail SIZE [--out DIR] FILE...\n"
        "                                          decode thumbnails; one line per file: WxH via PATH")},
    {"--kind", cli::Kind, N_("--kind FILE...                  image kind code of each file")},
    {"--dump", cli::Dump, N_("--dump [--own | --validating] PATH       load a delivery, print its tables as JSON")},
    {"--verify", cli::Verify,
     N_("--verify [--scope 0|1|2] PATH          check a delivery's entries, print the report\n"
        "                                                 (scope: the MissHanni setting); exit status 0 nothing found,\n"
        "                                                 1 faults found, 2 not loaded or wrong arguments")},
    {"--inspect", cli::Inspect,
     N_("--inspect [--json] PATH                 inspect a delivery's pictures: files, names, formats, dates,\n"
        "                                                 EXIF and tamper values; --json: one finding per line;\n"
        "                                                 exit 0 nothing 誤り, 1 誤り found, 2 not loaded or wrong "
        "arguments")},
    {"--check", cli::Check,
     N_("--check [--json] [--scope 0|1|2] [--report FILE.html|FILE.csv] PATH\n"
        "                                                 check the whole delivery: entries item by item, pictures,\n"
        "                                                 characters, folders and names, management files and DTDs;\n"
        "                                                 exit 0 nothing 誤り, 1 誤り found, 2 not loaded or wrong arguments")},
    {"--album", cli::Album,
     N_("--album PATH OUTPARENT [--xhtml] [--per-page N] [--sanko]   write OUTPARENT/ALBUM, the HTML photo album")},
    {"--ledger", cli::Ledger,
     N_("--ledger PATH OUT.pdf [--per-page 2|3] [--only representative|frequency] [--drawings]\n"
        "                                                 write the photo ledger (工事写真帳) as a PDF")},
};

int Help(const cli::Args&, std::ostream& out, std::ostream&) {
  out << Tr("Usage: zorview [FILE]          open the viewer (on PHOTO.XML, INDEX_C.XML or INDEX_D.XML)\n"
            "       zorview VERB ARGS...    run without a window:\n");
  for (const Verb& v : kVerbs) out << "  zorview " << Tr(v.usage.data()) << "\n";
  return cli::kExitOk;
}

const Verb* FindVerb(std::string_view name) {
  for (const Verb& v : kVerbs)
    if (v.name == name) return &v;
  return nullptr;
}

// The dashes a word processor or an input method puts for a typed "-" (in
// UTF-8): hyphen to horizontal bar (U+2010 to U+2015), minus sign, small
// and full-width hyphen-minus.
constexpr std::string_view kUnicodeDashes[] = {
    "\u2010", "\u2011", "\u2012", "\u2013", "\u2014", "\u2015", "\u2212", "\uFE63", "\uFF0D",
};

// The length of the Unicode dash at the start of text, 0 when there is none.
std::size_t UnicodeDashAt(std::string_view text) {
  for (std::string_view dash : kUnicodeDashes)
    if (text.starts_with(dash)) return dash.size();
  return 0;
}

// text after its first one or two dashes, when one of them is a Unicode
// dash; nothing otherwise.
std::optional<std::string_view> AfterUnicodeDashes(std::string_view text) {
  bool unicode = false;
  for (int i = 0; i < 2; ++i) {
    if (const std::size_t n = UnicodeDashAt(text)) {
      text.remove_prefix(n);
      unicode = true;
    } else if (text.starts_with("-")) {
      text.remove_prefix(1);
    } else {
      break;
    }
  }
  if (!unicode) return std::nullopt;
  return text;
}

}  // namespace

bool IsCliInvocation(int argc, char** argv) {
  // Any first argument with a dash: a mistyped verb ("-verify", "—verify")
  // is a usage error, never a window that a script waits on.
  return argc >= 2 && (std::string_view(argv[1]).starts_with("-") || UnicodeDashAt(argv[1]) > 0);
}

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const Verb* verb = argc >= 2 ? FindVerb(argv[1]) : nullptr;
  if (!verb) {
    err << "zorview: " << Tr("unknown option") << " " << (argc >= 2 ? cli::EscapeControls(argv[1]) : "") << "\n";
    if (argc >= 2)
      if (const std::optional<std::string_view> rest = AfterUnicodeDashes(argv[1]))
        err << "zorview: " << TrFill("verbs are written with ASCII hyphens: %1", {"--" + cli::EscapeControls(*rest)})
            << "\n";
    Help({}, err, err);
    return cli::kExitUsage;
  }
  cli::Args args(argv + 2, argv + argc);
  return verb->run(args, out, err);
}

}  // namespace zor
