#include "production/gui/FrmProduction.h"

#include "base/ProductInfo.h"
#include "base/UserDialogs.h"
#include "files/FileReplacement.h"
#include "files/gui/FileWriteTexts.h"
#include "link/PortClaim.h"
#include "link/PortNaming.h"
#include "production/BoardsObserver.h"
#include "production/CatalogueParts.h"
#include "production/JobFile.h"
#include "production/LineDatabase.h"
#include "production/LogExport.h"
#include "production/RoundRunner.h"
#include "production/gui/BoardDisplay.h"
#include "production/gui/ProductionTexts.h"
#include "session/ProgramState.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// How many board displays stand side by side before the next row begins.
constexpr int kDisplaysPerRow = 3;

enum SerialColumn { FieldName, FieldNext, FieldFormat, FieldPlace, FieldValues };
enum LogColumn { LogTime, LogPort, LogResult, LogChip, LogNumbers };

// The boards' reports, handed on as they come.
class RoundCallbacks final : public BoardsObserver {
public:
    std::function<void(int, const ChipAllocation&)> taken;
    std::function<void(int, ChipStep, qint64, qint64)> progress;
    std::function<void(int, const RoundResult&)> finished;

    void numbersTaken(int board, const ChipAllocation& allocation) override
    {
        taken(board, allocation);
    }
    void progressed(int board, ChipStep step, qint64 done, qint64 total) override
    {
        progress(board, step, done, total);
    }
    void boardFinished(int board, const RoundResult& result) override { finished(board, result); }
};

}  // namespace

FrmProduction::FrmProduction(const AppServices& services, LinkFactory& links, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_services(services),
      m_links(links),
      m_controls(buildFrmProductionControls(this)),
      m_station(defaultStationName())
{
    setObjectName(QStringLiteral("frmProduction"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("量産"));
    m_address = parseLineDatabaseAddress(QString(), m_station).value_or(LineDatabaseAddress());
    m_boards.append(Board{true, LinkSettings::stored(services.settings)});

    const FrmProductionControls& c = m_controls;
    connect(c.Cmd_OpenJob, &QPushButton::clicked, this, &FrmProduction::Cmd_OpenJob_Click);
    connect(c.Cmd_AddPort, &QPushButton::clicked, this, &FrmProduction::Cmd_AddPort_Click);
    connect(c.Cmd_RemovePort, &QPushButton::clicked, this, &FrmProduction::Cmd_RemovePort_Click);
    connect(c.Cmd_Database, &QPushButton::clicked, this, &FrmProduction::Cmd_Database_Click);
    connect(c.Cmd_Round, &QPushButton::clicked, this, &FrmProduction::Cmd_Round_Click);
    connect(c.Cmd_ExportLog, &QPushButton::clicked, this, &FrmProduction::Cmd_ExportLog_Click);
    connect(c.Lst_Boards, &QListWidget::currentRowChanged, this, &FrmProduction::updateCommands);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (m_controls.Cmd_Round->isEnabled()) Cmd_Round_Click();
        });
    }

    showJob();
    showBoards();
    showDatabase();
    showCounters();
    updateCommands();
    resize(1120, 680);
}

FrmProduction::~FrmProduction() = default;

BoardDisplay* FrmProduction::boardDisplay(int index) const { return m_displays.value(index); }

void FrmProduction::Cmd_OpenJob_Click()
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.title = tr("ジョブファイルを開く");
    request.filter = tr("ジョブファイル|*.json|すべてのファイル|*|");
    if (!m_jobPath.isEmpty()) request.initialFolder = QFileInfo(m_jobPath).absolutePath();
    const FileDialogResult chosen = m_services.dialogs.showFileDialog(request);
    if (chosen.accepted) openJob(chosen.fileName);
}

void FrmProduction::openJob(const QString& path)
{
    const JobRead read = readJobFile(path, jobPartLookup(m_services.state.catalogue));
    m_jobPath = path;
    m_job = read.job;
    showJob();
    updateCommands();
    if (read.problem.isProblem()) {
        refuse(tr("ジョブ %1 は使えません。\n%2")
                   .arg(path, ProductionTexts::jobProblemText(read.problem)));
        return;
    }
    tell(QString(), false);
    showNextValues();
}

void FrmProduction::Cmd_AddPort_Click()
{
    TextInputRequest request;
    request.title = tr("ポートを追加");
    request.label = tr("ポート番号 (1〜20)、COM3、またはデバイスのパス (/dev/ttyUSB1):");
    const TextInputResult answer = m_services.dialogs.askText(request);
    if (!answer.accepted) return;
    const PortNaming naming = portNamed(answer.text, m_services.settings);
    switch (naming.problem) {
        case PortNaming::Problem::None:
            break;
        case PortNaming::Problem::Empty:
            return;
        case PortNaming::Problem::NoSuchNumber:
            refuse(tr("ポート %1 はありません。ポート番号は 1〜20 "
                      "です。デバイスのパスも指定できます。")
                       .arg(answer.text.trimmed()));
            return;
    }
    refreshOwnBoard();
    for (const Board& board : m_boards) {
        if (deviceIdentity(board.link.devicePath) != deviceIdentity(naming.link.devicePath)) {
            continue;
        }
        refuse(ProductionTexts::sameDeviceText(board.link.portName(), naming.link.portName()));
        return;
    }
    m_boards.append(Board{false, naming.link});
    showBoards();
}

void FrmProduction::Cmd_RemovePort_Click()
{
    const int row = m_controls.Lst_Boards->currentRow();
    if (row < 0 || row >= m_boards.size()) return;
    m_boards.removeAt(row);
    showBoards();
}

void FrmProduction::Cmd_Database_Click()
{
    TextInputRequest request;
    request.title = tr("ラインデータベース");
    request.label =
        tr("SQLite ファイルのパス、または postgresql://user:password@host:port/dbname "
           "(空欄: このステーションの既定のファイル):");
    request.text = m_addressText;
    const TextInputResult answer = m_services.dialogs.askText(request);
    if (!answer.accepted) return;
    const QString text = answer.text.trimmed();
    const std::optional<LineDatabaseAddress> address = parseLineDatabaseAddress(text, m_station);
    if (!address) {
        refuse(ProductionTexts::lineFailureText({LineFailure::Kind::BadAddress, text, {}, 0},
                                                LineDatabaseAddress()));
        return;
    }
    m_addressText = text;
    m_address = *address;
    m_view.reset();
    showDatabase();
    showNextValues();
}

void FrmProduction::Cmd_Round_Click()
{
    if (m_roundRunning || m_accessRunning) return;
    m_roundRunning = true;
    updateCommands();
    emit roundRunningChanged(true);
    const QString refusal = runRound();
    m_roundRunning = false;
    updateCommands();
    emit roundRunningChanged(false);
    if (!refusal.isEmpty()) refuse(refusal);
    showNextValues();
    if (m_closeAfterRound) QTimer::singleShot(0, this, &QWidget::close);
}

QString FrmProduction::roundRefusal()
{
    if (m_jobPath.isEmpty())
        return tr("ジョブが開かれていません。［ジョブを開く...］で開いてください。");
    refreshOwnBoard();
    if (m_boards.isEmpty()) {
        return tr("ボードがありません。［ポートを追加...］でボードのポートを加えてください。");
    }
    for (int i = 0; i < m_boards.size(); ++i) {
        for (int j = 0; j < i; ++j) {
            const LinkSettings& first = m_boards.at(j).link;
            const LinkSettings& second = m_boards.at(i).link;
            if (deviceIdentity(first.devicePath) == deviceIdentity(second.devicePath)) {
                return ProductionTexts::sameDeviceText(first.portName(), second.portName());
            }
        }
    }
    // The job is read again: its image or a CSV file may have changed since it was opened.
    const JobRead read = readJobFile(m_jobPath, jobPartLookup(m_services.state.catalogue));
    m_job = read.job;
    showJob();
    if (read.problem.isProblem()) {
        return tr("ジョブ %1 は使えません。\n%2")
            .arg(m_jobPath, ProductionTexts::jobProblemText(read.problem));
    }
    return {};
}

QString FrmProduction::runRound()
{
    QString refusal = roundRefusal();
    if (!refusal.isEmpty()) return refusal;
    const QList<LinkSettings> boards = links();
    // The claims keep the main window and every vorle6-cli off the boards for the whole round.
    std::vector<std::unique_ptr<PortClaim>> claims;
    for (const LinkSettings& link : boards) {
        claims.push_back(std::make_unique<PortClaim>(PortClaim::defaultFolder(), link.devicePath));
        if (!claims.back()->acquire()) {
            return ProductionTexts::portClaimedText(link, *claims.back());
        }
    }
    RoundOrder order;
    order.job = *m_job;
    order.device =
        jobDevice(m_services.state.catalogue, m_job->partName).value_or(SelectedDevice());
    order.database = m_address;
    order.station = m_station;
    order.stoppedWritesFolder = PortClaim::defaultFolder();
    RoundRunner runner(m_links, order, boards);
    const LineFailure failure = runner.open();
    if (failure.isFailure()) {
        showDatabase(ProductionTexts::lineFailureText(failure, m_address));
        return tr("ラウンドを始められません。どのボードにも何も送っていません。\n") +
               ProductionTexts::lineFailureText(failure, m_address);
    }
    showDatabase();
    tell(QString(), false);
    for (BoardDisplay* display : m_displays) display->showRunning();
    RoundCallbacks observer;
    observer.taken = [this](int board, const ChipAllocation& allocation) {
        numbersTaken(board, allocation);
    };
    observer.progress = [this](int board, ChipStep step, qint64 done, qint64 total) {
        if (BoardDisplay* display = m_displays.value(board)) {
            display->showProgress(step, done, total);
        }
    };
    observer.finished = [this](int board, const RoundResult& result) {
        boardFinished(board, result);
    };
    runner.setObserver(&observer);
    static_cast<void>(runner.runRound());
    runner.setObserver(nullptr);
    return {};
}

void FrmProduction::numbersTaken(int board, const ChipAllocation& allocation)
{
    m_lastSerial = ProductionTexts::serialsText(allocation.values);
    m_controls.Lbl_LastSerial->setText(tr("最後に発行した番号: %1").arg(m_lastSerial));
    if (BoardDisplay* display = m_displays.value(board)) display->showNumbers(m_lastSerial);
}

void FrmProduction::boardFinished(int board, const RoundResult& finished)
{
    // The log keeps a chip's values by field name; the window shows them in the job's order.
    RoundResult result = finished;
    if (m_job) {
        std::stable_sort(result.record.serials.begin(), result.record.serials.end(),
                         [this](const SerialValue& a, const SerialValue& b) {
                             return fieldIndex(a.field) < fieldIndex(b.field);
                         });
    }
    const bool passed = result.passed();
    const QString text = ProductionTexts::roundText(result, m_address);
    if (BoardDisplay* display = m_displays.value(board)) display->showVerdict(passed, text);
    if (result.kind == RoundResult::Kind::NotStarted) return;
    ++(passed ? m_passed : m_failed);
    showCounters();

    const bool numbered =
        result.kind == RoundResult::Kind::Recorded || result.kind == RoundResult::Kind::NotRecorded;
    auto* row = new QTreeWidgetItem(m_controls.Lst_Log);
    row->setText(LogTime, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    row->setText(LogPort, result.link.portName());
    row->setText(LogResult, ProductionTexts::verdictText(passed) + QStringLiteral(": ") +
                                (numbered ? ProductionTexts::chipResultText(result.record.result)
                                          : QStringLiteral("—")));
    row->setText(LogChip, numbered ? QString::number(result.record.id) : QStringLiteral("—"));
    row->setText(LogNumbers, ProductionTexts::serialsText(result.record.serials));
    for (int column = 0; column < m_controls.Lst_Log->columnCount(); ++column) {
        row->setToolTip(column, text);
    }
    m_controls.Lst_Log->scrollToItem(row);
}

void FrmProduction::Cmd_ExportLog_Click()
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = tr("ログ全体を書き出す");
    request.filter = tr("CSV ファイル|*.csv|JSON Lines ファイル|*.jsonl|");
    request.defaultExtension = QStringLiteral("csv");
    request.fileName = QStringLiteral("line-log.csv");
    const FileDialogResult chosen = m_services.dialogs.showFileDialog(request);
    if (!chosen.accepted) return;
    const QString suffix = QFileInfo(chosen.fileName).suffix().toLower();
    const bool json = suffix == QLatin1String("jsonl") || suffix == QLatin1String("json") ||
                      (suffix != QLatin1String("csv") && chosen.filterIndex == 1);
    QString problem;
    LineDatabase* database = view(&problem);
    ChipRecords read;
    if (database) {
        read = database->chips();
        problem = ProductionTexts::lineFailureText(read.failure, m_address);
    }
    if (!problem.isEmpty()) {
        refuse(problem);
        return;
    }
    const FileWriteFailure written = replaceFile(
        chosen.fileName, exportLog(read.records, json ? LogFormat::Json : LogFormat::Csv));
    if (written.failed()) {
        refuse(tr("ログを %1 に書き出せませんでした。\n%2")
                   .arg(chosen.fileName, writeFailureText(written)));
        return;
    }
    tell(tr("ログ (%1 個のチップ) を %2 に書き出しました。")
             .arg(read.records.size())
             .arg(chosen.fileName),
         false);
}

void FrmProduction::setAccessRunning(bool running)
{
    m_accessRunning = running;
    updateCommands();
}

bool FrmProduction::closeAfterRound()
{
    if (m_closeAfterRound) return true;
    // The question is open already: a second close asks nothing more.
    if (m_askedToClose) return false;
    m_askedToClose = true;
    MessageBoxRequest question;
    question.text =
        tr("ラウンドの実行中です。\nこのラウンドが終わって結果を記録してから閉じますか？");
    question.title = ProductInfo::kApplicationTitle;
    question.icon = MessageIcon::Question;
    question.buttons = MessageButtons::YesNo;
    m_closeAfterRound = m_services.dialogs.showMessage(question) == MessageAnswer::Yes;
    m_askedToClose = false;
    // The round may have ended while the question was open.
    if (m_closeAfterRound && !m_roundRunning) QTimer::singleShot(0, this, &QWidget::close);
    return m_closeAfterRound;
}

void FrmProduction::closeEvent(QCloseEvent* event)
{
    if (m_roundRunning) {
        static_cast<void>(closeAfterRound());
        event->ignore();
        return;
    }
    m_view.reset();
    event->accept();
}

void FrmProduction::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The main window's port may have changed in the port settings window meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_roundRunning) {
        refreshOwnBoard();
    }
}

void FrmProduction::refreshOwnBoard()
{
    bool changed = false;
    for (Board& board : m_boards) {
        if (!board.own) continue;
        const LinkSettings stored = LinkSettings::stored(m_services.settings);
        changed = changed || stored.devicePath != board.link.devicePath ||
                  stored.portNumber != board.link.portNumber;
        board.link = stored;
    }
    if (changed) showBoards();
}

int FrmProduction::fieldIndex(const QString& name) const
{
    for (int index = 0; m_job && index < m_job->serials.size(); ++index) {
        if (m_job->serials.at(index).name == name) return index;
    }
    return -1;
}

QList<LinkSettings> FrmProduction::links() const
{
    QList<LinkSettings> links;
    for (const Board& board : m_boards) links.append(board.link);
    return links;
}

LineDatabase* FrmProduction::view(QString* problem)
{
    if (m_view && m_view->isOpen()) return m_view.get();
    m_view = std::make_unique<LineDatabase>();
    const LineFailure failure = m_view->open(m_address, m_station);
    if (!failure.isFailure()) return m_view.get();
    m_view.reset();
    if (problem) *problem = ProductionTexts::lineFailureText(failure, m_address);
    return nullptr;
}

void FrmProduction::showJob()
{
    const FrmProductionControls& c = m_controls;
    c.Lst_Serials->clear();
    c.Lbl_JobFile->setText(m_jobPath.isEmpty() ? tr("(ジョブが開かれていません)")
                                               : QDir::toNativeSeparators(m_jobPath));
    if (!m_job) {
        for (QLabel* label : {c.Lbl_JobPart, c.Lbl_JobImage, c.Lbl_JobRange, c.Lbl_JobRules}) {
            label->clear();
        }
        return;
    }
    const ProductionJob& job = *m_job;
    c.Lbl_JobPart->setText(
        tr("ジョブ %1、デバイス %2 (%3 バイト)").arg(job.name, job.partName).arg(job.partSize));
    c.Lbl_JobImage->setText(tr("イメージ %1\nSHA-256 %2")
                                .arg(QDir::toNativeSeparators(job.imagePath), job.imageSha256));
    c.Lbl_JobRange->setText(tr("書き込む範囲: %1").arg(ProductionTexts::rangeText(job)));
    c.Lbl_JobRules->setText(ProductionTexts::rulesText(job));
    for (const SerialField& field : job.serials) {
        auto* row = new QTreeWidgetItem(c.Lst_Serials);
        row->setText(FieldName, field.name);
        row->setText(FieldFormat, serialFormatName(field.format));
        row->setText(FieldPlace, ProductionTexts::fieldPlaceText(field));
        row->setText(FieldValues, ProductionTexts::fieldValuesText(field));
        row->setText(FieldNext, QStringLiteral("—"));
    }
}

void FrmProduction::showNextValues()
{
    if (!m_job || m_job->serials.isEmpty()) return;
    QString problem;
    LineDatabase* database = view(&problem);
    ChipAllocation next;
    if (database) {
        next = database->nextValues(*m_job);
        problem = ProductionTexts::lineFailureText(next.failure, m_address);
    }
    showDatabase(problem);
    for (int row = 0; row < m_controls.Lst_Serials->topLevelItemCount(); ++row) {
        const QString text =
            row < next.values.size() ? next.values.at(row).text : QStringLiteral("—");
        m_controls.Lst_Serials->topLevelItem(row)->setText(FieldNext, text);
    }
}

void FrmProduction::showBoards()
{
    const FrmProductionControls& c = m_controls;
    const int current = c.Lst_Boards->currentRow();
    c.Lst_Boards->clear();
    for (BoardDisplay* display : m_displays) delete display;
    m_displays.clear();
    for (int index = 0; index < m_boards.size(); ++index) {
        const LinkSettings& link = m_boards.at(index).link;
        QString text = link.portNumber > 0
                           ? QStringLiteral("%1 (%2)").arg(link.portName(), link.devicePath)
                           : link.devicePath;
        if (m_boards.at(index).own) text += tr(" — メインウィンドウのポート");
        c.Lst_Boards->addItem(text);
        auto* display = new BoardDisplay(index, text, c.Area_Boards);
        c.Grid_Boards->addWidget(display, index / kDisplaysPerRow, index % kDisplaysPerRow);
        m_displays.append(display);
    }
    c.Lst_Boards->setCurrentRow(std::min(current, static_cast<int>(m_boards.size()) - 1));
    updateCommands();
}

void FrmProduction::showDatabase(const QString& problem)
{
    QString text = m_address.displayText();
    if (m_addressText.isEmpty()) text += tr(" (既定)");
    if (!problem.isEmpty()) text += QLatin1Char('\n') + problem;
    m_controls.Lbl_Database->setText(text);
    m_controls.Lbl_Station->setText(tr("ステーション: %1").arg(m_station));
}

void FrmProduction::showCounters()
{
    m_controls.Lbl_Passed->setText(tr("合格: %1").arg(m_passed));
    m_controls.Lbl_Failed->setText(tr("不合格: %1").arg(m_failed));
    m_controls.Lbl_Session->setText(tr("このセッション: %1").arg(m_passed + m_failed));
    if (m_lastSerial.isEmpty()) {
        m_controls.Lbl_LastSerial->setText(tr("最後に発行した番号: %1").arg(QStringLiteral("—")));
    }
}

void FrmProduction::updateCommands()
{
    const FrmProductionControls& c = m_controls;
    const bool idle = !m_roundRunning;
    c.Cmd_Round->setEnabled(idle && !m_accessRunning && m_job.has_value() && !m_boards.isEmpty());
    for (QPushButton* button : {c.Cmd_OpenJob, c.Cmd_AddPort, c.Cmd_Database, c.Cmd_ExportLog}) {
        button->setEnabled(idle);
    }
    c.Cmd_RemovePort->setEnabled(idle && c.Lst_Boards->currentRow() >= 0);
}

void FrmProduction::refuse(const QString& text)
{
    tell(text, true);
    MessageBoxRequest message;
    message.text = text;
    message.title = ProductInfo::kApplicationTitle;
    message.icon = MessageIcon::Warning;
    message.buttons = MessageButtons::Ok;
    m_services.dialogs.showMessage(message);
}

void FrmProduction::tell(const QString& text, bool problem)
{
    m_controls.Lbl_Status->setText(text);
    m_controls.Lbl_Status->setStyleSheet(problem ? QStringLiteral("QLabel { color: #B3261E; }")
                                                 : QString());
}
