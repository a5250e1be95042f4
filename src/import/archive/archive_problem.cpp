#include "import/archive/archive_problem.h"

namespace zor {
namespace {

std::string WithDetail(std::string text, const ArchiveProblem& p) {
  if (!p.detail.empty()) text += "（libzip: " + p.detail + "）";
  return text;
}

}  // namespace

std::string ArchiveProblemText(const ArchiveProblem& p) {
  switch (p.kind) {
    case ArchiveProblemKind::kNone:
      return {};
    case ArchiveProblemKind::kUnreadableFile:
      return WithDetail("書庫ファイルを開けません: " + p.name, p);
    case ArchiveProblemKind::kNotArchive:
      return WithDetail("ZIP 書庫ではありません: " + p.name, p);
    case ArchiveProblemKind::kSplit:
      return WithDetail("分割された書庫は読み込めません: " + p.name, p);
    case ArchiveProblemKind::kDamaged:
      return WithDetail("書庫が壊れています: " + p.name, p);
    case ArchiveProblemKind::kEmpty:
      return "書庫にファイルがありません: " + p.name;
    case ArchiveProblemKind::kTooManyMembers:
      return "書庫のファイルが多すぎます（" + p.other + " 個、上限 100000 個）: " + p.name;
    case ArchiveProblemKind::kEncrypted:
      return "暗号化されたファイルは読み込めません: " + p.name;
    case ArchiveProblemKind::kTooLarge:
      return "ファイルが大きすぎるため読み込めません: " + p.name;
    case ArchiveProblemKind::kBomb:
      return "圧縮率が異常なため読み込めません（1000 倍を超える）: " + p.name;
    case ArchiveProblemKind::kUnsafeName:
      return "書庫の外を指す名前のため使いません: " + p.name;
    case ArchiveProblemKind::kUndecodedName:
      return "名前の文字コードを判別できないため使いません: " + p.name;
    case ArchiveProblemKind::kDuplicate:
      return "同じ名前のファイルが書庫に二つあります（先のものを読みます）: " + p.other + " / " + p.name;
    case ArchiveProblemKind::kNotRegular:
      return "通常のファイルではないため読み込めません: " + p.name;
    case ArchiveProblemKind::kMethod:
      return WithDetail("圧縮方式に対応していないため読み込めません: " + p.name, p);
    case ArchiveProblemKind::kChanged:
      return "書庫が開いた後に変更されました。開き直してください: " + p.name;
  }
  return {};
}

}  // namespace zor
