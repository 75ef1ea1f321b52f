#include "production/gui/ProductionTexts.h"

#include "base/HexText.h"
#include "link/LinkSettings.h"
#include "link/PortClaim.h"
#include "link/gui/AccessTexts.h"
#include "link/gui/PortFailureText.h"

#include <chrono>

namespace {

QString addressText(qint64 address)
{
    return QStringLiteral("0x") + hexText(static_cast<quint32>(address), 5);
}

}  // namespace

QString ProductionTexts::jobProblemText(const JobProblem& problem)
{
    using Kind = JobProblem::Kind;
    const QString& value = problem.value;
    QString text;
    switch (problem.kind) {
        case Kind::None:
            return {};
        case Kind::JobUnreadable:
            return tr("ジョブファイルを読めません: %1").arg(value);
        case Kind::NotJson:
            return tr("ジョブファイルが JSON のオブジェクトではありません: %1").arg(value);
        case Kind::NotAJob:
            text = tr("vorle6 のジョブファイルではありません (\"vorle6Job\": 1 が必要です)");
            break;
        case Kind::NewerJob:
            text =
                tr("ジョブファイルのバージョン %1 はこのプログラムより新しいものです").arg(value);
            break;
        case Kind::UnknownField:
            text = tr("ジョブファイルにこの項目はありません");
            break;
        case Kind::MissingField:
            text = tr("項目がありません");
            break;
        case Kind::WrongType:
            text = tr("「%1」の型が違います").arg(value);
            break;
        case Kind::BadValue:
            text = tr("「%1」はここに書けません").arg(value);
            break;
        case Kind::UnknownPart:
            text = tr("デバイス「%1」は vorle6.ini にありません").arg(value);
            break;
        case Kind::UnknownFormat:
            text = tr("「%1」は形式ではありません (decimal, hex, binary-le, binary-be, bcd, mac, "
                      "csv のいずれか)")
                       .arg(value);
            break;
        case Kind::ImageUnreadable:
            text = tr("イメージを読めません: %1").arg(value);
            break;
        case Kind::ImageEmpty:
            text = tr("イメージ %1 にデータのレコードがありません").arg(value);
            break;
        case Kind::ImageChanged:
            text = tr("ジョブを作ったあとでイメージが変わっています (今の SHA-256 は %1)。"
                      "新しいイメージでジョブを作り直してください")
                       .arg(value);
            break;
        case Kind::ImageDamaged:
            text = tr("イメージの %1 個のレコードのチェックサムが違うか、途中で切れています")
                       .arg(value);
            break;
        case Kind::ImageBeyondPart:
            text = tr("イメージにデバイスの終わりより先のデータがあります (%1 から)")
                       .arg(addressText(value.toLongLong()));
            break;
        case Kind::RangeOutsidePart:
            text = tr("%1 がデバイスの終わりを越えています").arg(value);
            break;
        case Kind::RangeNotBlocks:
            text = tr("%1 がデバイスのブロックの大きさの倍数ではありません").arg(value);
            break;
        case Kind::FieldOutsideRange:
            text = tr("%1 の項目が書き込む範囲に収まっていません")
                       .arg(addressText(value.toLongLong()));
            break;
        case Kind::FieldsOverlap:
            text = tr("項目「%1」と重なっています").arg(value);
            break;
        case Kind::DuplicateName:
            text = tr("「%1」という名前の項目が二つあります").arg(value);
            break;
        case Kind::ValueTooLong:
            text = tr("値「%1」が項目の長さに収まりません").arg(value);
            break;
        case Kind::LengthNotAllowed:
            text = tr("%1 バイトはこの形式の長さにできません (binary: 1〜8、mac: 6 バイト、"
                      "16 進 12 桁または 17 文字)")
                       .arg(value);
            break;
        case Kind::StartAfterLast:
            text = tr("最初の値 %1 が最後の値より後にあります").arg(value);
            break;
        case Kind::CsvUnreadable:
            text = tr("CSV ファイルを読めません: %1").arg(value);
            break;
        case Kind::CsvNoColumn:
            text = tr("CSV ファイルに列「%1」がありません (1 行目の名前か、1 から数えた番号)")
                       .arg(value);
            break;
        case Kind::CsvNoValues:
            text = tr("CSV ファイル %1 の列に値がありません").arg(value);
            break;
        case Kind::CsvEmptyValue:
            text = tr("CSV ファイルの %1 行目の列に値がありません").arg(value);
            break;
        case Kind::CsvDuplicateValue:
            text = tr("CSV ファイルに「%1」が二度あります").arg(value);
            break;
    }
    return problem.field.isEmpty() ? text : problem.field + QStringLiteral(": ") + text;
}

QString ProductionTexts::lineFailureText(const LineFailure& failure,
                                         const LineDatabaseAddress& address)
{
    using Kind = LineFailure::Kind;
    switch (failure.kind) {
        case Kind::None:
            return {};
        case Kind::BadAddress:
            return tr("「%1」はデータベースではありません。ファイルのパスか "
                      "postgresql://user:password@host:port/dbname を指定してください。")
                .arg(failure.detail);
        case Kind::NoDriver:
            return tr("Qt のデータベースドライバー %1 がインストールされていません (Debian: %2)。")
                .arg(failure.detail, failure.detail == QLatin1String("QPSQL")
                                         ? QStringLiteral("libqt6sql6-psql")
                                         : QStringLiteral("libqt6sql6-sqlite"));
        case Kind::Unreachable:
            return tr("ラインデータベース %1 に接続できません: %2")
                .arg(address.displayText(), failure.detail.simplified());
        case Kind::SchemaTooNew:
            return tr("ラインデータベース %1 は新しい vorle6 で作られています (テーブルの"
                      "バージョン %2)。")
                .arg(address.displayText())
                .arg(failure.number);
        case Kind::QueryFailed:
            return tr("ラインデータベース %1 の処理に失敗しました: %2")
                .arg(address.displayText(), failure.detail.simplified());
        case Kind::Exhausted:
            return tr("項目「%1」に残りの値がありません。%2 が最後でした (系列 %3)。")
                .arg(failure.field)
                .arg(failure.number)
                .arg(failure.detail);
        case Kind::UnknownChip:
            return tr("ラインデータベース %1 にチップ %2 がありません。")
                .arg(address.displayText())
                .arg(failure.number);
        case Kind::AlreadyRecorded:
            return tr("チップ %1 の結果はすでに記録されています。").arg(failure.number);
    }
    return {};
}

QString ProductionTexts::rangeText(const ProductionJob& job)
{
    return tr("%1–%2 (%3 バイト)")
        .arg(addressText(job.offset), addressText(job.offset + job.length - 1))
        .arg(job.length);
}

QString ProductionTexts::rulesText(const ProductionJob& job)
{
    const QString verify = job.verify ? tr("ベリファイする") : tr("ベリファイしない");
    const QString numbers = job.onFailure == FailurePolicy::Burn
                                ? tr("不良チップの番号は再発行しない")
                                : tr("不良チップの番号は次のチップに回す");
    return verify + tr("、") + numbers;
}

QString ProductionTexts::fieldPlaceText(const SerialField& field)
{
    return tr("%1, %2 バイト").arg(addressText(field.address)).arg(field.length);
}

QString ProductionTexts::fieldValuesText(const SerialField& field)
{
    if (field.fromCsv()) {
        return tr("%1 の列 %2 (%3 個)")
            .arg(field.csvPath, field.csvColumn)
            .arg(field.csvValues.size());
    }
    return tr("%1 – %2 (間隔 %3)")
        .arg(field.displayText(field.start), field.displayText(field.last))
        .arg(field.step);
}

QString ProductionTexts::serialsText(const QList<SerialValue>& values)
{
    if (values.isEmpty()) return QStringLiteral("—");
    QStringList texts;
    for (const SerialValue& value : values)
        texts.append(value.field + QLatin1Char('=') + value.text);
    return texts.join(QLatin1Char(' '));
}

QString ProductionTexts::verdictText(bool passed) { return passed ? tr("合格") : tr("不合格"); }

QString ProductionTexts::chipResultText(ChipResult result)
{
    switch (result) {
        case ChipResult::Pending:
            return tr("結果なし");
        case ChipResult::Verified:
            return tr("ベリファイOK");
        case ChipResult::Written:
            return tr("書き込み済み (ベリファイなし)");
        case ChipResult::Mismatch:
            return tr("不一致");
        case ChipResult::Failed:
            return tr("失敗");
        case ChipResult::NotWritten:
            return tr("書き込まず");
    }
    return {};
}

QString ProductionTexts::roundText(const RoundResult& result, const LineDatabaseAddress& address)
{
    using Kind = RoundResult::Kind;
    const ChipRecord& record = result.record;
    switch (result.kind) {
        case Kind::NotStarted:
            return tr("始める前に止めました。番号は取っていません。");
        case Kind::NoNumbers:
            return tr("番号を取れませんでした: %1 何も送っていません。")
                .arg(lineFailureText(result.lineFailure, address));
        case Kind::NotRecorded:
        case Kind::Recorded:
            break;
    }
    QString text = tr("チップ %1: %2").arg(record.id).arg(serialsText(record.serials));
    if (result.passed()) {
        const double seconds = std::chrono::duration<double>(record.duration).count();
        return text + tr(" %1 (%2 秒)").arg(chipResultText(record.result)).arg(seconds, 0, 'f', 1);
    }
    const ChipJobOutcome& chip = result.chip;
    text += QStringLiteral(" ") +
            AccessTexts::jobText(chip, AccessTexts::stepText(chip.step, AccessMode::Block));
    if (chip.access.kind == AccessOutcome::Kind::PortUnusable) {
        text += QStringLiteral(" ") + portFailureText(chip.access.portFailure);
    }
    if (result.kind == Kind::NotRecorded) {
        return text + tr(" 結果 (%1) を記録できませんでした: %2 チップは処理中のまま残り、"
                         "その番号は二度と発行されません。")
                          .arg(chipResultText(record.result),
                               lineFailureText(result.lineFailure, address));
    }
    switch (record.numbers) {
        case NumberFate::Taken:
        case NumberFate::Used:
            return text;
        case NumberFate::Burnt:
            return text + tr(" 番号は再発行しません。");
        case NumberFate::Returned:
            return text + tr(" 番号は次のチップに回します。");
    }
    return text;
}

QString ProductionTexts::portClaimedText(const LinkSettings& link, const PortClaim& claim)
{
    const QString holder =
        claim.holderPid() > 0
            ? QStringLiteral("%1 (PID %2)").arg(claim.holderProgram()).arg(claim.holderPid())
            : claim.fileName();
    return tr("%1 (%2) は %3 "
              "が使用中です。ボードは共有しません。どのボードにも何も送っていません。")
        .arg(link.portName(), link.devicePath, holder);
}

QString ProductionTexts::sameDeviceText(const QString& first, const QString& second)
{
    return tr("%1 と %2 は同じデバイスです。1 つのポートには 1 枚のボードしかつなげません。")
        .arg(first, second);
}
