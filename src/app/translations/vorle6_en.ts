<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AboutWindow</name>
    <message>
        <source>vorle6.iniバージョン</source>
        <translation>vorle6.ini version</translation>
    </message>
    <message>
        <source>サポートホームページへジャンプ</source>
        <translation>Go to Support Home Page</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>のﾊﾞｰｼﾞｮﾝ情報</source>
        <translation> Version Information</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>ｻﾎﾟｰﾄﾍﾟｰｼﾞ : </source>
        <translation>Support page : </translation>
    </message>
</context>
<context>
    <name>AccessTexts</name>
    <message>
        <source>読み出し中.....</source>
        <translation>Reading.....</translation>
    </message>
    <message>
        <source>書き込み中.....</source>
        <translation>Writing.....</translation>
    </message>
    <message>
        <source>ベリファイ中.....</source>
        <translation>Verifying.....</translation>
    </message>
    <message>
        <source>消去中.....</source>
        <translation>Erasing.....</translation>
    </message>
    <message>
        <source>ブランクチェック中.....</source>
        <translation>Blank checking.....</translation>
    </message>
    <message>
        <source>消去終了。 (</source>
        <translation>Erase complete. (</translation>
    </message>
    <message>
        <source>書き込み終了。 (</source>
        <translation>Write complete. (</translation>
    </message>
    <message>
        <source>読み出し終了。 (</source>
        <translation>Read complete. (</translation>
    </message>
    <message>
        <source>プログラマ接続確認エラー。</source>
        <translation>Programmer connection check error.</translation>
    </message>
    <message>
        <source>通信ポートが切断されました。</source>
        <translation>The port was disconnected.</translation>
    </message>
    <message>
        <source>【0】</source>
        <translation> [0]</translation>
    </message>
    <message>
        <source>【</source>
        <translation> [</translation>
    </message>
    <message>
        <source>】</source>
        <translation>]</translation>
    </message>
    <message>
        <source> ライトエラー</source>
        <translation> Write error</translation>
    </message>
    <message>
        <source>  リードエラー</source>
        <translation>  Read error</translation>
    </message>
    <message>
        <source> (消去は終わっています。ブランクチェックは終わっていません)</source>
        <translation> (the erase is complete; the blank check is not)</translation>
    </message>
    <message>
        <source> (書き込みは終わっています。ベリファイは終わっていません)</source>
        <translation> (the write is complete; the verify is not)</translation>
    </message>
    <message>
        <source> (チップは 0x%1 まで書き込み済みです)</source>
        <translation> (the chip is written up to 0x%1)</translation>
    </message>
    <message>
        <source> (チップには何も書き込んでいません)</source>
        <translation> (nothing was written to the chip)</translation>
    </message>
    <message>
        <source> ボードは残りの %1 バイトを待っています。次のアクセスの前にボードの電源を入れ直してください。</source>
        <translation> The board still expects %1 bytes: switch it off and on before the next access.</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>デバイスが選択されていません。</source>
        <translation>No device is selected.</translation>
    </message>
    <message>
        <source>このデバイスの種類（%1）は読み書きできません。</source>
        <translation>This device family (%1) cannot be read or written.</translation>
    </message>
    <message>
        <source>このデバイスのページサイズ（%1）では読み書きできません。</source>
        <translation>This device&apos;s page size (%1) does not allow reading or writing.</translation>
    </message>
    <message>
        <source>バイト単位の読み書きは、グリッドでデータのセルを選んでから行ってください。</source>
        <translation>For a byte access, first select a data cell in the grid.</translation>
    </message>
    <message>
        <source>アクセスサイズが選ばれていません。</source>
        <translation>No access size is selected.</translation>
    </message>
    <message>
        <source>開始アドレス %1 は %2 バイト単位の境界にありません。</source>
        <translation>Start address %1 is not on a %2-byte boundary.</translation>
    </message>
    <message>
        <source>アクセスサイズ %1 バイトがメモリーの大きさ %2 バイトを超えるため、読み書きできません。</source>
        <translation>The access size of %1 bytes exceeds the memory size of %2 bytes, so nothing can be read or written.</translation>
    </message>
    <message>
        <source>ベリファイOK (</source>
        <translation>Verify OK (</translation>
    </message>
    <message>
        <source>ベリファイエラー: %1 バイト不一致 (最初 %2: バッファ %3 / チップ %4)</source>
        <translation>Verify error: %1 bytes differ (first %2: buffer %3 / chip %4)</translation>
    </message>
    <message>
        <source>ブランクです (全て0xFF)</source>
        <translation>Blank (all 0xFF)</translation>
    </message>
    <message>
        <source>ブランクではありません: %1 バイトが0xFF以外 (最初 %2 = %3)</source>
        <translation>Not blank: %1 bytes are not 0xFF (first %2 = %3)</translation>
    </message>
    <message>
        <source>  全て0xFFです: 空のチップか、チップが挿さっていないか逆向きの可能性があります。</source>
        <translation>  All 0xFF: the chip may be blank, missing or inserted the wrong way round.</translation>
    </message>
    <message>
        <source>タイムアウト</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source> : ライター未接続</source>
        <translation> : Programmer not connected</translation>
    </message>
    <message>
        <source>チップへの書き込み中です。
中止すると、チップは途中まで書き込まれた状態のまま残ります。
書き込みを中止して終了しますか？</source>
        <translation>The chip is being written.
If you stop now, the chip stays partly written.
Stop writing and exit?</translation>
    </message>
    <message>
        <source>書き込みを</source>
        <translation>Writing: </translation>
    </message>
    <message>
        <source>書き込んだデータをチップから読み返すと、一致しませんでした。
</source>
        <translation>The data read back from the chip does not match what was written.
</translation>
    </message>
    <message>
        <source>消去したチップに0xFF以外のバイトが残っています。
</source>
        <translation>Bytes other than 0xFF remain on the erased chip.
</translation>
    </message>
    <message>
        <source>%1 (%2 バイト) の全体に 0xFF を書き込んで消去します。
チップの内容は失われます。よろしいですか？</source>
        <translation>All of %1 (%2 bytes) will be erased by writing 0xFF.
The chip&apos;s contents will be lost. Continue?</translation>
    </message>
    <message>
        <source>ベリファイ</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>チップ</source>
        <translation>Chip</translation>
    </message>
    <message>
        <source>このファームウエアバージョンでは、VORLE6.EXEは使用できません。ファームウエアバージョン６以上をご使用ください。</source>
        <translation>VORLE6.EXE cannot be used with this firmware version. Please use firmware version 6 or later.</translation>
    </message>
    <message>
        <source> 前回の書き込みが 0x%1 で止まったため、ボードはまだ残りの %2 バイトを待っている可能性があります。ボードの電源を入れ直してください。</source>
        <translation> The last write on this port stopped at 0x%1, so the board may still expect %2 bytes: switch it off and on.</translation>
    </message>
    <message>
        <source>チップはすでにブランクです。何も消去していません。 (</source>
        <translation>The chip is blank already: nothing was erased. (</translation>
    </message>
    <message>
        <source>チップはすでにイメージと同じです。何も書き込んでいません。 (</source>
        <translation>The chip holds the image already: nothing was written. (</translation>
    </message>
    <message>
        <source>  書き込んだ変更箇所: %1 バイト (%2 か所)</source>
        <translation>  Changed bytes written: %1 (ranges: %2)</translation>
    </message>
    <message>
        <source>  バックアップ: %1</source>
        <translation>  Backup: %1</translation>
    </message>
    <message>
        <source> 接触が不安定です。クリップ、ソケット、配線を確かめてください。</source>
        <translation> The contact is unreliable: check the clip, the socket and the wires.</translation>
    </message>
    <message>
        <source>読み出し %1 回の結果が %2 バイトで一致しません (最初 %3)。</source>
        <translation>The %1 reads differ at %2 bytes (first %3).</translation>
    </message>
    <message>
        <source> 多数決で決まらないバイト: %1。</source>
        <translation> Bytes without a majority: %1.</translation>
    </message>
    <message>
        <source>  読み出し %1 回の結果が %2 バイトで違い、多数決で決めました (最初 %3)。</source>
        <translation>  The %1 reads differed at %2 bytes; a majority decided each (first %3).</translation>
    </message>
    <message>
        <source>バックアップを保存できませんでした: %1</source>
        <translation>The backup could not be saved: %1</translation>
    </message>
    <message>
        <source>システムにデータ用のフォルダーがありません。</source>
        <translation>The system names no folder for data.</translation>
    </message>
    <message>
        <source>チップを上書きする前のバックアップを保存できなかったため、チップには何も書き込んでいません。
</source>
        <translation>The backup before overwriting the chip could not be saved, so nothing was written to the chip.
</translation>
    </message>
    <message>
        <source>ファイルのサイズ (%1 バイト) がデバイスのサイズ (%2 バイト) と違います。書き込みますか？</source>
        <translation>The file&apos;s size (%1 bytes) differs from the device&apos;s size (%2 bytes). Write it anyway?</translation>
    </message>
    <message>
        <source>読み出しの比較</source>
        <translation>Reads compared</translation>
    </message>
    <message>
        <source>%1回目</source>
        <translation>Read %1</translation>
    </message>
</context>
<context>
    <name>AccessTimeEstimate</name>
    <message>
        <source>経過 </source>
        <translation>Elapsed </translation>
    </message>
    <message>
        <source> / 残り </source>
        <translation> / Left </translation>
    </message>
</context>
<context>
    <name>BoardWindow</name>
    <message>
        <source>インデックス情報</source>
        <translation>Pin 1 Orientation</translation>
    </message>
    <message>
        <source>上側が１ｐｉｎ</source>
        <translation>Pin 1 at the top</translation>
    </message>
    <message>
        <source>どちらでも可</source>
        <translation>Either way</translation>
    </message>
</context>
<context>
    <name>CatalogueLoad</name>
    <message>
        <source>%1 を読み込めませんでした。</source>
        <translation>Could not read %1.</translation>
    </message>
    <message>
        <source>vorle6.ini のデバイスは %1 件までです。それを超える %2 件は読み込みませんでした。</source>
        <translation>vorle6.ini may hold up to %1 devices. The %2 beyond them were not read.</translation>
    </message>
    <message>
        <source>vorle6.ini の %1 行は語数が %2 を超えています。超えた語は無視しました。</source>
        <translation>%1 lines of vorle6.ini have more than %2 words. The extra words were ignored.</translation>
    </message>
    <message>
        <source>vorle6.ini の最後の項目の引用符（&quot;）が閉じていません。</source>
        <translation>The quotation mark (&quot;) of the last item in vorle6.ini is not closed.</translation>
    </message>
</context>
<context>
    <name>ClipboardCommands</name>
    <message>
        <source>%1～%2 の %3 バイトをコピーしました。</source>
        <translation>Copied the %3 bytes %1 to %2.</translation>
    </message>
    <message>
        <source>クリップボードの内容を16進数のバイトとして読めません。<byte value="xd"/>
%1</source>
        <translation>The clipboard does not hold hexadecimal bytes.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>貼り付ける %1 バイトのうち %2 バイトはデバイスの終わり (%3) を越えます。<byte value="xd"/>
入る %4 バイトだけ貼り付けますか？</source>
        <translation>%2 of the %1 bytes to paste would lie past the end of the device (%3).<byte value="xd"/>
Paste the %4 bytes that fit?</translation>
    </message>
    <message>
        <source>貼り付けを取りやめました。</source>
        <translation>Paste cancelled.</translation>
    </message>
    <message>
        <source>%1 から %2 バイトを貼り付けました。</source>
        <translation>Pasted %2 bytes at %1.</translation>
    </message>
</context>
<context>
    <name>DemoRun</name>
    <message>
        <source>デモ用のデバイス %1 が vorle6.ini にないため、ボードエミュレーターを使わずに起動しました。</source>
        <translation>The demo device %1 is not in vorle6.ini, so the program started without the board emulator.</translation>
    </message>
    <message>
        <source>デモ: %1 (%2) はボードエミュレーターの %3 です。［Block Read］で読み出せます。</source>
        <translation>Demo: %1 (%2) is the board emulator with a %3. Press [Block Read] to read it.</translation>
    </message>
    <message>
        <source>ボードエミュレーター %1 がありません。</source>
        <translation>There is no board emulator %1.</translation>
    </message>
    <message>
        <source>ボードエミュレーターを起動できませんでした: %1</source>
        <translation>The board emulator could not be started: %1</translation>
    </message>
    <message>
        <source>ボードエミュレーターがすぐに終了しました: %1</source>
        <translation>The board emulator ended at once: %1</translation>
    </message>
    <message>
        <source>ボードエミュレーターが通信ポートを用意しませんでした。</source>
        <translation>The board emulator did not provide a port.</translation>
    </message>
    <message>
        <source>サンプルイメージを書き込めませんでした: %1</source>
        <translation>The sample image could not be written: %1</translation>
    </message>
    <message>
        <source>
デモのボードなしで、通常どおり起動しました。</source>
        <translation>
The program started as usual, without the demo board.</translation>
    </message>
</context>
<context>
    <name>DevicePanel</name>
    <message>
        <source>vorle6.ini にデバイスが登録されていません。</source>
        <translation>vorle6.ini lists no devices.</translation>
    </message>
    <message>
        <source>保存されていたデバイス番号 %1 はデバイスリストにありません。先頭のデバイスを選択しました。</source>
        <translation>The stored device number %1 is not in the device list. The first device has been selected.</translation>
    </message>
    <message>
        <source>デバイス「%1」は使用できません。%2</source>
        <translation>Device &quot;%1&quot; cannot be used. %2</translation>
    </message>
    <message>
        <source>vorle6.ini に使用できるデバイスがありません。</source>
        <translation>vorle6.ini holds no usable device.</translation>
    </message>
    <message>
        <source>デバイス「%1」は選択できません。<byte value="xd"/>
%2<byte value="xd"/>
vorle6.ini の記述を確認してください。</source>
        <translation>Device &quot;%1&quot; cannot be selected.<byte value="xd"/>
%2<byte value="xd"/>
Please check its entry in vorle6.ini.</translation>
    </message>
    <message>
        <source>しばらくお待ちください。</source>
        <translation>Please wait.</translation>
    </message>
</context>
<context>
    <name>DeviceTexts</name>
    <message>
        <source>&#x3000;Mem. Size: %1 byte</source>
        <translation>  Mem. Size: %1 byte</translation>
    </message>
    <message>
        <source><byte value="xd"/>
&#x3000;Page Size: %1 byte</source>
        <translation><byte value="xd"/>
  Page Size: %1 byte</translation>
    </message>
    <message>
        <source>%1 回</source>
        <translation>%1 cycles</translation>
    </message>
    <message>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>x8 構成 (ORG 端子を GND へ)</source>
        <translation>x8 organisation (ORG pin to GND)</translation>
    </message>
    <message>
        <source>バイト書き込みのみ</source>
        <translation>byte writes only</translation>
    </message>
    <message>
        <source>ページ %1 バイト</source>
        <translation>%1-byte pages</translation>
    </message>
    <message>
        <source>A16 はデバイスアドレス</source>
        <translation>A16 in the device address</translation>
    </message>
    <message>
        <source>2 バイトアドレス</source>
        <translation>2-byte addresses</translation>
    </message>
    <message>
        <source>／</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>DifferencesDialog</name>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source> : 不一致の一覧</source>
        <translation> : List of Differences</translation>
    </message>
    <message>
        <source>不一致 %1 バイトのうち、最初の %2 バイトを示します。</source>
        <translation>%1 bytes differ; the first %2 are shown.</translation>
    </message>
    <message>
        <source>不一致 %1 バイト</source>
        <translation>%1 bytes differ</translation>
    </message>
    <message>
        <source>アドレス</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>バッファ</source>
        <translation>Buffer</translation>
    </message>
</context>
<context>
    <name>EditTexts</name>
    <message>
        <source>バイトの編集</source>
        <translation>Byte Edit</translation>
    </message>
    <message>
        <source>Byte Read</source>
        <translation>Byte Read</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>塗りつぶし</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>置換</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>すべて置換</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>ファイルの範囲読み込み</source>
        <translation>File into Range</translation>
    </message>
    <message>
        <source>ファイルのロード</source>
        <translation>File Load</translation>
    </message>
    <message>
        <source>Block Read</source>
        <translation>Block Read</translation>
    </message>
    <message>
        <source>バッファのクリア</source>
        <translation>Buffer Clear</translation>
    </message>
    <message>
        <source>元に戻す: %1(&amp;U)</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し: %1(&amp;R)</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>%1 行 %2 文字目: </source>
        <translation>Line %1, character %2: </translation>
    </message>
    <message>
        <source>バイトが指定されていません。</source>
        <translation>No bytes were given.</translation>
    </message>
    <message>
        <source>16進数ではない文字があります。</source>
        <translation>a character that is not hexadecimal.</translation>
    </message>
    <message>
        <source>16進数は2桁ずつ区切ってください。</source>
        <translation>write hexadecimal bytes as pairs of digits.</translation>
    </message>
    <message>
        <source>「0x」の後に16進数がありません。</source>
        <translation>no hexadecimal digits after &quot;0x&quot;.</translation>
    </message>
    <message>
        <source>ASCII ではない文字があります。</source>
        <translation>a character that is not ASCII.</translation>
    </message>
    <message>
        <source>Shift_JIS で表せない文字があります。</source>
        <translation>a character that Shift_JIS cannot hold.</translation>
    </message>
    <message>
        <source>選択 %1～%2 (%3 バイト) SUM:%4 CRC-32:%5</source>
        <translation>Selected %1-%2 (%3 bytes) SUM:%4 CRC-32:%5</translation>
    </message>
</context>
<context>
    <name>FileCompareCommand</name>
    <message>
        <source>ファイルと比較</source>
        <translation>Compare with File</translation>
    </message>
    <message>
        <source>ファイル比較をキャンセルしました。</source>
        <translation>File comparison cancelled.</translation>
    </message>
    <message>
        <source>ファイルをオープンできませんでした。</source>
        <translation>Could not open the file.</translation>
    </message>
    <message>
        <source>デバイスが選択されていません。</source>
        <translation>No device is selected.</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>FileComparison</name>
    <message>
        <source>ファイル比較: 一致しました</source>
        <translation>File comparison: match</translation>
    </message>
    <message>
        <source>ファイル比較: %1 バイト不一致 (最初 0x%2: バッファ 0x%3 / ファイル 0x%4)</source>
        <translation>File comparison: %1 bytes differ (first 0x%2: buffer 0x%3 / file 0x%4)</translation>
    </message>
</context>
<context>
    <name>FileReplacement</name>
    <message>
        <source>ファイルへの書き込みが許可されていません。</source>
        <translation>Writing to the file is not permitted.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りません</source>
        <translation>Not enough free disk space</translation>
    </message>
    <message>
        <source>ファイルへの書き込みが途中で止まりました。</source>
        <translation>Writing to the file stopped partway.</translation>
    </message>
    <message>
        <source>保存先はフォルダーです。</source>
        <translation>The name is that of a folder.</translation>
    </message>
    <message>
        <source>フォルダー %1 がありません。</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>フォルダー %1 に書き込めないため、元のファイルを残したまま新しいファイルを書くことができません。</source>
        <translation>The folder %1 may not be written to, so the new file cannot be written while the old one is kept.</translation>
    </message>
</context>
<context>
    <name>FileWriteTexts</name>
    <message>
        <source>設定ファイル %1 は通常のファイルではありませんが、名前を変えられませんでした（%2）。<byte value="xd"/>
今回の設定は保存されません。</source>
        <translation>The settings file %1 is not a regular file, and it could not be renamed (%2).<byte value="xd"/>
The settings of this run will not be kept.</translation>
    </message>
    <message>
        <source>設定ファイル %1 は通常のファイルではない（名前付きパイプやデバイスファイルなど）ため、%2 に名前を変えて、新しい設定で起動しました。</source>
        <translation>The settings file %1 was not a regular file (a named pipe, a device file or the like). It was renamed to %2, and the program started with new settings.</translation>
    </message>
    <message>
        <source>テキストデータのファイル %1 は通常のファイルではありませんが、名前を変えられませんでした（%2）。</source>
        <translation>The text listing %1 is not a regular file, and it could not be renamed (%2).</translation>
    </message>
    <message>
        <source>テキストデータのファイル %1 は通常のファイルではない（名前付きパイプやデバイスファイルなど）ため、%2 に名前を変えました。</source>
        <translation>The text listing %1 was not a regular file (a named pipe, a device file or the like). It was renamed to %2.</translation>
    </message>
</context>
<context>
    <name>FillCommand</name>
    <message>
        <source>%1～%2 (%3 バイト)</source>
        <translation>%1 to %2 (%3 bytes)</translation>
    </message>
    <message>
        <source>塗りつぶし</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>%1 を埋めるバイトを16進数で入力してください。<byte value="xd"/>
複数のバイトはその並びを繰り返します (例: FF、00 FF、DE AD BE EF)。</source>
        <translation>Enter the bytes to fill %1 with, in hexadecimal.<byte value="xd"/>
Several bytes are repeated in their order (for example FF, 00 FF, DE AD BE EF).</translation>
    </message>
    <message>
        <source>%1 を %2 で塗りつぶしました。</source>
        <translation>Filled %1 with %2.</translation>
    </message>
</context>
<context>
    <name>FindCommands</name>
    <message>
        <source>見つかりませんでした。</source>
        <translation>Not found.</translation>
    </message>
    <message>
        <source>%1 か所以上</source>
        <translation>%1 or more matches</translation>
    </message>
    <message>
        <source>%1 か所</source>
        <translation>%1 matches</translation>
    </message>
    <message>
        <source>%1 に見つかりました (全 %2)。</source>
        <translation>Found at %1 (%2 in all).</translation>
    </message>
    <message>
        <source>末尾まで検索したので、先頭から続けました。</source>
        <translation>Reached the end, continued from the start. </translation>
    </message>
    <message>
        <source>先頭まで検索したので、末尾から続けました。</source>
        <translation>Reached the start, continued from the end. </translation>
    </message>
    <message>
        <source>置換後の内容は、検索する内容と同じバイト数にしてください (検索 %1 バイト、置換後 %2 バイト)。<byte value="xd"/>
置換でデータの位置がずれることはありません。</source>
        <translation>The replacement must have as many bytes as what is found (found %1 bytes, replacement %2 bytes).<byte value="xd"/>
A replace never moves the data.</translation>
    </message>
    <message>
        <source>%1 を置換しました。</source>
        <translation>Replaced at %1. </translation>
    </message>
    <message>
        <source>%1 か所を置換しました。</source>
        <translation>Replaced %1 matches.</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>検索と置換</source>
        <translation>Find and Replace</translation>
    </message>
    <message>
        <source>16進数</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>形式(&amp;T):</source>
        <translation>&amp;Type:</translation>
    </message>
    <message>
        <source>検索する内容(&amp;F):</source>
        <translation>&amp;Find what:</translation>
    </message>
    <message>
        <source>置換後の内容(&amp;W):</source>
        <translation>Replace &amp;with:</translation>
    </message>
    <message>
        <source>次を検索(&amp;N)</source>
        <translation>Find &amp;Next</translation>
    </message>
    <message>
        <source>前を検索(&amp;P)</source>
        <translation>Find &amp;Previous</translation>
    </message>
    <message>
        <source>置換(&amp;R)</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>すべて置換(&amp;A)</source>
        <translation>Replace &amp;All</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>FrmCom</name>
    <message>
        <source>通信設定</source>
        <translation>Port Settings</translation>
    </message>
    <message>
        <source>通信ポート番号</source>
        <translation>Port number</translation>
    </message>
    <message>
        <source>通信ができないとき変更してみてください。</source>
        <translation>Try changing these if the board does not answer.</translation>
    </message>
    <message>
        <source>DTR (通常チェック無し)</source>
        <translation>DTR (normally off)</translation>
    </message>
    <message>
        <source>RTS (通常チェック有り)</source>
        <translation>RTS (normally on)</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>FrmProduction</name>
    <message>
        <source>量産</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>ジョブファイルを開く</source>
        <translation>Open Job File</translation>
    </message>
    <message>
        <source>ジョブファイル|*.json|すべてのファイル|*|</source>
        <translation>Job files|*.json|All files|*|</translation>
    </message>
    <message>
        <source>ジョブ %1 は使えません。
%2</source>
        <translation>The job %1 cannot be used.
%2</translation>
    </message>
    <message>
        <source>ポートを追加</source>
        <translation>Add Port</translation>
    </message>
    <message>
        <source>ポート番号 (1〜20)、COM3、またはデバイスのパス (/dev/ttyUSB1):</source>
        <translation>Port number (1 to 20), COM3, or a device path (/dev/ttyUSB1):</translation>
    </message>
    <message>
        <source>ポート %1 はありません。ポート番号は 1〜20 です。デバイスのパスも指定できます。</source>
        <translation>There is no port %1. Ports are numbered 1 to 20; a device path can be given too.</translation>
    </message>
    <message>
        <source>ラインデータベース</source>
        <translation>Line Database</translation>
    </message>
    <message>
        <source>SQLite ファイルのパス、または postgresql://user:password@host:port/dbname (空欄: このステーションの既定のファイル):</source>
        <translation>The path of an SQLite file, or postgresql://user:password@host:port/dbname (empty: this station&apos;s default file):</translation>
    </message>
    <message>
        <source>ジョブが開かれていません。［ジョブを開く...］で開いてください。</source>
        <translation>No job is open. Open one with [Open Job...].</translation>
    </message>
    <message>
        <source>ボードがありません。［ポートを追加...］でボードのポートを加えてください。</source>
        <translation>There is no board. Add the board&apos;s port with [Add Port...].</translation>
    </message>
    <message>
        <source>ラウンドを始められません。どのボードにも何も送っていません。
</source>
        <translation>The round cannot start. Nothing was sent to any board.
</translation>
    </message>
    <message>
        <source>最後に発行した番号: %1</source>
        <translation>Last numbers issued: %1</translation>
    </message>
    <message>
        <source>ログ全体を書き出す</source>
        <translation>Export the Whole Log</translation>
    </message>
    <message>
        <source>CSV ファイル|*.csv|JSON Lines ファイル|*.jsonl|</source>
        <translation>CSV files|*.csv|JSON Lines files|*.jsonl|</translation>
    </message>
    <message>
        <source>ログを %1 に書き出せませんでした。
%2</source>
        <translation>The log could not be written to %1.
%2</translation>
    </message>
    <message>
        <source>ログ (%1 個のチップ) を %2 に書き出しました。</source>
        <translation>The log (%1 chips) was written to %2.</translation>
    </message>
    <message>
        <source>ラウンドの実行中です。
このラウンドが終わって結果を記録してから閉じますか？</source>
        <translation>A round is running.
Close once this round has ended and its results are recorded?</translation>
    </message>
    <message>
        <source>(ジョブが開かれていません)</source>
        <translation>(no job open)</translation>
    </message>
    <message>
        <source>ジョブ %1、デバイス %2 (%3 バイト)</source>
        <translation>Job %1, device %2 (%3 bytes)</translation>
    </message>
    <message>
        <source>イメージ %1
SHA-256 %2</source>
        <translation>Image %1
SHA-256 %2</translation>
    </message>
    <message>
        <source>書き込む範囲: %1</source>
        <translation>Range written: %1</translation>
    </message>
    <message>
        <source> — メインウィンドウのポート</source>
        <translation> — the main window&apos;s port</translation>
    </message>
    <message>
        <source> (既定)</source>
        <translation> (default)</translation>
    </message>
    <message>
        <source>ステーション: %1</source>
        <translation>Station: %1</translation>
    </message>
    <message>
        <source>合格: %1</source>
        <translation>Passed: %1</translation>
    </message>
    <message>
        <source>不合格: %1</source>
        <translation>Failed: %1</translation>
    </message>
    <message>
        <source>このセッション: %1</source>
        <translation>This session: %1</translation>
    </message>
    <message>
        <source>ジョブ</source>
        <translation>Job</translation>
    </message>
    <message>
        <source>ジョブを開く...</source>
        <translation>Open Job...</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>次の値</source>
        <translation>Next value</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>場所</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>値の範囲</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>ボード</source>
        <translation>Boards</translation>
    </message>
    <message>
        <source>ポートを追加...</source>
        <translation>Add Port...</translation>
    </message>
    <message>
        <source>外す</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>変更...</source>
        <translation>Change...</translation>
    </message>
    <message>
        <source>ラウンド開始 (Enter)</source>
        <translation>Start Round (Enter)</translation>
    </message>
    <message>
        <source>このセッションのログ</source>
        <translation>Log of This Session</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>ポート</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>チップ</source>
        <translation>Chip</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>ログ全体を書き出す...</source>
        <translation>Export Whole Log...</translation>
    </message>
</context>
<context>
    <name>HelpContents</name>
    <message>
        <source>ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。</source>
        <translation>Cannot show the help contents. There is no help for this project.</translation>
    </message>
    <message>
        <source>ヘルプを表示するプログラムを起動できませんでした。<byte value="xd"/>
%1</source>
        <translation>Could not start a program to show the help.<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>HexGridModel</name>
    <message>
        <source>&#x3000;Adr.</source>
        <translation>  Adr.</translation>
    </message>
</context>
<context>
    <name>ImageFileCommands</name>
    <message>
        <source>ファイル保存をキャンセルしました。</source>
        <translation>File save cancelled.</translation>
    </message>
    <message>
        <source>ファイルに保存中..... </source>
        <translation>Saving to file..... </translation>
    </message>
    <message>
        <source>ファイルに保存終了。 </source>
        <translation>Saved to file. </translation>
    </message>
    <message>
        <source>ファイルに保存できませんでした。</source>
        <translation>Could not save to the file.</translation>
    </message>
    <message>
        <source>しばらくお待ちください。</source>
        <translation>Please wait.</translation>
    </message>
    <message>
        <source>ファイルをオープンできませんでした。</source>
        <translation>Could not open the file.</translation>
    </message>
    <message>
        <source>ファイルをロードしています..........</source>
        <translation>Loading the file..........</translation>
    </message>
    <message>
        <source>ファイルオープン完了</source>
        <translation>File opened</translation>
    </message>
    <message>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
    <message>
        <source><byte value="xd"/>
原因: </source>
        <translation><byte value="xd"/>
Cause: </translation>
    </message>
    <message>
        <source>ファイルが存在します。上書きしますか？</source>
        <translation>The file exists. Overwrite it?</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。<byte value="xd"/>
%1<byte value="xd"/>
最近使ったファイルの一覧から削除しました。</source>
        <translation>File not found.<byte value="xd"/>
%1<byte value="xd"/>
It has been removed from the list of recent files.</translation>
    </message>
    <message>
        <source>テキストデータのファイルがありません。<byte value="xd"/>
%1</source>
        <translation>The text data file does not exist.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>テキストデータを表示するプログラムを起動できませんでした。<byte value="xd"/>
次のファイルをテキストエディターなどで開いてください。<byte value="xd"/>
%1</source>
        <translation>Could not start a program to show the text data.<byte value="xd"/>
Open the following file in a text editor or the like.<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>ImageFileFilters</name>
    <message>
        <source>Hexファイル|*.HEX|Sレコードファイル|*.S19;*.S28;*.S37;*.SREC;*.MOT|バイナリファイル|*.BIN|全てのファイル|*.*|</source>
        <translation>Hex files|*.HEX|S-record files|*.S19;*.S28;*.S37;*.SREC;*.MOT|Binary files|*.BIN|All files|*.*|</translation>
    </message>
    <message>
        <source>Hexファイル|*.hex|Sレコードファイル|*.s19;*.s28;*.s37;*.srec;*.mot|バイナリファイル|*.bin|全てのファイル|*.*|</source>
        <translation>Hex files|*.hex|S-record files|*.s19;*.s28;*.s37;*.srec;*.mot|Binary files|*.bin|All files|*.*|</translation>
    </message>
    <message>
        <source>16ビット (バイト入れ替え)</source>
        <translation>16-bit (bytes swapped)</translation>
    </message>
</context>
<context>
    <name>ImageFileFormat</name>
    <message>
        <source>Intel HEX形式</source>
        <translation>Intel HEX format</translation>
    </message>
    <message>
        <source>Sレコード形式</source>
        <translation>S-record format</translation>
    </message>
    <message>
        <source>バイナリ形式</source>
        <translation>binary format</translation>
    </message>
</context>
<context>
    <name>ImageFileLoad</name>
    <message>
        <source>有効なデータレコードがありません。</source>
        <translation>No valid data records.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 バイト）。%2 バイトを超えるファイルはどのデバイスのイメージでもないため、読み込みません。</source>
        <translation>The file is too large (%1 bytes). A file of more than %2 bytes is no device&apos;s image and is not loaded.</translation>
    </message>
</context>
<context>
    <name>ImageLoadNotices</name>
    <message>
        <source>デバイスが選択されていないため、ファイルのデータは読み込みませんでした。</source>
        <translation>No device is selected, so the file&apos;s data was not loaded.</translation>
    </message>
    <message>
        <source>ファイルには、デバイスの最終アドレス 0x%1 を超えるデータがありました（アドレス 0x%2 から）。<byte value="xd"/>
範囲内のデータだけを読み込みました。</source>
        <translation>The file holds data beyond the device&apos;s last address 0x%1 (from address 0x%2).<byte value="xd"/>
Only the data within the range was loaded.</translation>
    </message>
    <message>
        <source>ファイルは %1 バイトで、デバイスの容量 %2 バイトより短いため、アドレス 0x%3 から後は 0xFF のままです。</source>
        <translation>The file is %1 bytes, shorter than the device&apos;s %2 bytes, so the addresses from 0x%3 on stay 0xFF.</translation>
    </message>
    <message>
        <source>チェックサムが正しくないレコードが %1 件ありました。<byte value="xd"/>
それらのデータもそのまま読み込みました。</source>
        <translation>%1 records had a wrong checksum.<byte value="xd"/>
Their data was loaded as it is.</translation>
    </message>
    <message>
        <source>レコードではない行が %1 行ありました（最初は %2 行目）。<byte value="xd"/>
それらの行は読み飛ばしました。</source>
        <translation>%1 lines were not records (the first is line %2).<byte value="xd"/>
Those lines were skipped.</translation>
    </message>
    <message>
        <source>終わりのレコード（:00000001FF）の後にレコードが %1 件ありました。<byte value="xd"/>
それらは読み込みませんでした。</source>
        <translation>There were %1 records after the end record (:00000001FF).<byte value="xd"/>
They were not loaded.</translation>
    </message>
    <message>
        <source>前のレコードと同じアドレスに書くレコードがありました（%1 バイト、最初はアドレス 0x%2）。<byte value="xd"/>
後のレコードのデータを読み込みました。</source>
        <translation>Records wrote to addresses that earlier records had written (%1 bytes, the lowest at address 0x%2).<byte value="xd"/>
The later records&apos; data was loaded.</translation>
    </message>
    <message>
        <source>ファイルは %1 バイトのイメージで、デバイスの容量 %2 バイトと合いません。</source>
        <translation>The file is the image of %1 bytes, which does not match the device&apos;s %2 bytes.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
このファイルに合うデバイスは vorle6.ini にありません。</source>
        <translation><byte value="xd"/>
No device in vorle6.ini fits this file.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
このファイルに合うデバイス: %1</source>
        <translation><byte value="xd"/>
Devices that fit this file: %1</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>データ表示中です。&#x3000;しばらくお待ちください。</source>
        <translation>Showing the data.  Please wait.</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>アドレスへ移動</source>
        <translation>Go to Address</translation>
    </message>
    <message>
        <source>移動先のアドレスを16進数で入力してください (0x00000～0x%1):</source>
        <translation>Enter the address in hexadecimal (0x00000 to 0x%1):</translation>
    </message>
    <message>
        <source>「%1」はこのデバイスのアドレスではありません。<byte value="xd"/>
0x00000～0x%2 の16進数で入力してください。</source>
        <translation>&quot;%1&quot; is not an address of this device.<byte value="xd"/>
Enter a hexadecimal number from 0x00000 to 0x%2.</translation>
    </message>
    <message>
        <source>ＰＣのバッファをクリアしました。</source>
        <translation>The PC buffer has been cleared.</translation>
    </message>
    <message>
        <source>CRC-32: %1
SHA-256: %2</source>
        <translation>CRC-32: %1
SHA-256: %2</translation>
    </message>
    <message>
        <source>チェックサムをクリップボードにコピーしました。</source>
        <translation>Copied the checksums to the clipboard.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>言語の設定は次回の起動から使われます。</source>
        <translation>The language setting takes effect the next time the program is started.</translation>
    </message>
</context>
<context>
    <name>MainWindowControls</name>
    <message>
        <source>デバイス(&amp;D)</source>
        <translation>&amp;Device</translation>
    </message>
    <message>
        <source>ベリファイ(&amp;V)</source>
        <translation>&amp;Verify</translation>
    </message>
    <message>
        <source>ブランクチェック(&amp;B)</source>
        <translation>&amp;Blank Check</translation>
    </message>
    <message>
        <source>消去(&amp;E)...</source>
        <translation>&amp;Erase...</translation>
    </message>
    <message>
        <source>書き込み後にベリファイ(&amp;A)</source>
        <translation>Verify &amp;After Write</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>アドレスへ移動...</source>
        <translation>Go to Address...</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ファイルをロード(&amp;O)...</source>
        <translation>&amp;Open File...</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>ファイルと比較(&amp;M)...</source>
        <translation>Co&amp;mpare with File...</translation>
    </message>
    <message>
        <source>テキストデータとして出力</source>
        <translation>Output as Text Data</translation>
    </message>
    <message>
        <source>ﾍﾟｰｼﾞ設定(&amp;U)...</source>
        <translation>Page Set&amp;up...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>オプション(&amp;T)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>バッファをクリア(&amp;B)</source>
        <translation>Clear &amp;Buffer</translation>
    </message>
    <message>
        <source>デバイス挿入方向</source>
        <translation>Device Insertion Direction</translation>
    </message>
    <message>
        <source>COMポート設定(&amp;O)...</source>
        <translation>&amp;COM Port Settings...</translation>
    </message>
    <message>
        <source>ヘルプﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>ﾄﾋﾟｯｸの検索(&amp;S)...</source>
        <translation>&amp;Search for Topic...</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>しばらくお待ちください。</source>
        <translation>Please wait.</translation>
    </message>
    <message>
        <source>ﾌﾞﾛｯｸｱｸｾｽ(開始ｱﾄﾞﾚｽ0)</source>
        <translation>Block Access (Start Address 0)</translation>
    </message>
    <message>
        <source>Block Read</source>
        <translation>Block Read</translation>
    </message>
    <message>
        <source>Block Write</source>
        <translation>Block Write</translation>
    </message>
    <message>
        <source>ｱｸｾｽｻｲｽﾞ&#x3000; (Byte)</source>
        <translation>Access Size (Byte)</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>ﾊﾞｲﾄｱｸｾｽ</source>
        <translation>Byte Access</translation>
    </message>
    <message>
        <source>Byte Read</source>
        <translation>Byte Read</translation>
    </message>
    <message>
        <source>Byte Write</source>
        <translation>Byte Write</translation>
    </message>
    <message>
        <source>任意ｱﾄﾞﾚｽの１byteのｱｸｾｽ</source>
        <translation>One byte at any address</translation>
    </message>
    <message>
        <source>データ修正</source>
        <translation>Edit Data</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>Bin</source>
        <translation>Bin</translation>
    </message>
    <message>
        <source>Ascii</source>
        <translation>Ascii</translation>
    </message>
    <message>
        <source>bit %1</source>
        <translation>bit %1</translation>
    </message>
    <message>
        <source>通信ポート</source>
        <translation>COM Port</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ﾊﾞｯﾌｧ ｸﾘｱ</source>
        <translation>Clear Buffer</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>実行中のアクセスを中止します (Esc)</source>
        <translation>Stops the running access (Esc)</translation>
    </message>
    <message>
        <source>2回読んで比較(&amp;R)</source>
        <translation>&amp;Read Twice and Compare</translation>
    </message>
    <message>
        <source>書き込み前にバックアップ(&amp;K)</source>
        <translation>Bac&amp;kup Before Write</translation>
    </message>
    <message>
        <source>変更箇所だけ書き込む(&amp;C)</source>
        <translation>Write &amp;Changed Blocks Only</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>テキストとしてコピー(&amp;T)</source>
        <translation>Copy as &amp;Text</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>塗りつぶし(&amp;L)...</source>
        <translation>Fi&amp;ll...</translation>
    </message>
    <message>
        <source>検索(&amp;F)...</source>
        <translation>&amp;Find...</translation>
    </message>
    <message>
        <source>次を検索(&amp;N)</source>
        <translation>Find &amp;Next</translation>
    </message>
    <message>
        <source>前を検索(&amp;V)</source>
        <translation>Find Pre&amp;vious</translation>
    </message>
    <message>
        <source>置換(&amp;H)...</source>
        <translation>R&amp;eplace...</translation>
    </message>
    <message>
        <source>チェックサムをコピー(&amp;K)</source>
        <translation>Copy Chec&amp;ksums</translation>
    </message>
    <message>
        <source>16ビット表示(&amp;W)</source>
        <translation>16-Bit &amp;Words</translation>
    </message>
    <message>
        <source>ファイルを範囲に読み込む(&amp;I)...</source>
        <translation>Load File &amp;into Range...</translation>
    </message>
    <message>
        <source>選択範囲を保存(&amp;E)...</source>
        <translation>Save S&amp;election...</translation>
    </message>
    <message>
        <source>量産(&amp;P)...</source>
        <translation>&amp;Production...</translation>
    </message>
</context>
<context>
    <name>PortOpenFailure</name>
    <message>
        <source>

%2 はデバイスの所有グループ「%1」に入っていますが、このログインにはまだ効いていません。ログインし直してください。</source>
        <translation>

%2 is in the device&apos;s owner group &quot;%1&quot;, but this login does not have it yet. Log out and in again.</translation>
    </message>
    <message>
        <source>

このデバイスを使う権限がありません。デバイスの所有グループ「%1」（通常は dialout）にユーザーを加え、ログインし直してください。
コマンド: sudo usermod -aG %1 %2</source>
        <translation>

You may not use this device. Add the user to the device&apos;s owner group &quot;%1&quot; (usually dialout), then log out and in again.
Command: sudo usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>

このデバイスはありません。</source>
        <translation>

This device does not exist.</translation>
    </message>
    <message>
        <source>

このデバイスはありません。ボードの USB シリアル変換器が接続されているか確かめてください。通信ポート n は /dev/ttyUSB(n-1) です。別のデバイスを使うときは、通信設定の［デバイス...］で選ぶか、設定ファイルの [%1] に %2=デバイスのパス を書いてください。</source>
        <translation>

This device does not exist. Check that the board&apos;s USB serial adapter is connected. Port n is /dev/ttyUSB(n-1). To use another device, choose it with [Device...] in Port Settings, or write %2=&lt;device path&gt; under [%1] in the settings file.</translation>
    </message>
    <message>
        <source>

このポートは他のプログラムが使用中です。</source>
        <translation>

Another program is using this port.</translation>
    </message>
</context>
<context>
    <name>PortTexts</name>
    <message>
        <source>デバイス...</source>
        <translation>Device...</translation>
    </message>
    <message>
        <source>ボード検出</source>
        <translation>Detect Board</translation>
    </message>
    <message>
        <source>接続されているシリアル機器に問い合わせを送ります。よろしいですか？</source>
        <translation>A query will be sent to the connected serial devices. Continue?</translation>
    </message>
    <message>
        <source>ボードを探しています: %1</source>
        <translation>Looking for the board: %1</translation>
    </message>
    <message>
        <source>シリアル機器が見つかりません。ボードの USB シリアル変換器をつないでから、もう一度［ボード検出］を押してください。</source>
        <translation>No serial devices were found. Connect the board&apos;s USB serial adapter, then press [Detect Board] again.</translation>
    </message>
    <message>
        <source>ボードは見つかりませんでした。</source>
        <translation>No board was found.</translation>
    </message>
    <message>
        <source>ボードの電源とケーブルを確かめてください。応答しないときは RTS と DTR を切り替えてもう一度お試しください。</source>
        <translation>Check the board&apos;s power and cable. If it does not answer, switch RTS and DTR and try again.</translation>
    </message>
    <message>
        <source>ボードの検出を中止しました。</source>
        <translation>Board detection stopped.</translation>
    </message>
    <message>
        <source>ボードを検出しました: %1</source>
        <translation>Board detected: %1</translation>
    </message>
    <message>
        <source>%1（設定 [Ports] %2）</source>
        <translation>%1 (setting [Ports] %2)</translation>
    </message>
    <message>
        <source>シリアル番号 %1</source>
        <translation>Serial number %1</translation>
    </message>
    <message>
        <source>このデバイスはありません。USB シリアル変換器をつなぐか、［デバイス...］で選んでください。</source>
        <translation>This device does not exist. Connect the USB serial adapter or choose one with [Device...].</translation>
    </message>
    <message>
        <source>使用できます。</source>
        <translation>Available.</translation>
    </message>
    <message>
        <source>他のプログラムが使用中です: %1</source>
        <translation>In use by another program: %1</translation>
    </message>
    <message>
        <source>開けません: %1</source>
        <translation>Cannot open: %1</translation>
    </message>
    <message>
        <source>応答なし</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>応答が足りません (%1 バイト)</source>
        <translation>answer too short (%1 bytes)</translation>
    </message>
    <message>
        <source>別の機器の応答 (%1)</source>
        <translation>answer of another device (%1)</translation>
    </message>
    <message>
        <source>他のプログラムが使用中のため問い合わせず (%1)</source>
        <translation>not asked, in use by another program (%1)</translation>
    </message>
    <message>
        <source>開けません (%1)</source>
        <translation>cannot open (%1)</translation>
    </message>
    <message>
        <source>ボード (%1)</source>
        <translation>board (%1)</translation>
    </message>
    <message>
        <source>通信ポート %1 のデバイス</source>
        <translation>Device for Port %1</translation>
    </message>
    <message>
        <source>接続されているシリアル機器</source>
        <translation>Connected serial devices</translation>
    </message>
    <message>
        <source>デバイス</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>製造元</source>
        <translation>Maker</translation>
    </message>
    <message>
        <source>製品</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>シリアル番号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>固定パス</source>
        <translation>Stable path</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>State</translation>
    </message>
    <message>
        <source>使用中: %1</source>
        <translation>In use: %1</translation>
    </message>
    <message>
        <source>シリアル機器が見つかりません。</source>
        <translation>No serial devices were found.</translation>
    </message>
    <message>
        <source>パス:</source>
        <translation>Path:</translation>
    </message>
    <message>
        <source>一覧から選ぶか、パスを入力してください。固定パスがある機器は、つなぎ直しても変わらない固定パスで覚えます。空欄にすると標準のデバイス %1 に戻ります。</source>
        <translation>Choose from the list or type a path. A device with a stable path is remembered by that path, which stays the same when the device is plugged in again. Leave it empty to go back to the standard device %1.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>通信ポートが切断されました。</source>
        <translation>The port was disconnected.</translation>
    </message>
</context>
<context>
    <name>PortUnusableMessage</name>
    <message>
        <source>指定した通信ポートは使用できませんでした。</source>
        <translation>The selected port could not be used.</translation>
    </message>
</context>
<context>
    <name>ProductInfo</name>
    <message>
        <source>VORLE プロジェクト</source>
        <translation>VORLE Project</translation>
    </message>
    <message>
        <source>製作: VORLE プロジェクト</source>
        <translation>Made by: VORLE Project</translation>
    </message>
    <message>
        <source>VORLE プロジェクトのプログラマーボードでシリアルＥＥＰＲＯＭの読み書きを行うソフトウエアです（ファームウエアバージョン6.00以上が必要です）。</source>
        <translation>Software that reads and writes serial EEPROMs with the VORLE Project&apos;s programmer board (firmware version 6.00 or later is required).</translation>
    </message>
    <message>
        <source>シリアルＥＥＰＲＯＭプログラマー メッセージ</source>
        <translation>Serial EEPROM Programmer Message</translation>
    </message>
</context>
<context>
    <name>ProductionTexts</name>
    <message>
        <source>ジョブファイルを読めません: %1</source>
        <translation>The job file cannot be read: %1</translation>
    </message>
    <message>
        <source>ジョブファイルが JSON のオブジェクトではありません: %1</source>
        <translation>The job file is not a JSON object: %1</translation>
    </message>
    <message>
        <source>vorle6 のジョブファイルではありません (&quot;vorle6Job&quot;: 1 が必要です)</source>
        <translation>This is not a vorle6 job file (it needs &quot;vorle6Job&quot;: 1)</translation>
    </message>
    <message>
        <source>ジョブファイルのバージョン %1 はこのプログラムより新しいものです</source>
        <translation>version %1 of the job file is newer than this program</translation>
    </message>
    <message>
        <source>ジョブファイルにこの項目はありません</source>
        <translation>a job file has no such key</translation>
    </message>
    <message>
        <source>項目がありません</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>「%1」の型が違います</source>
        <translation>&quot;%1&quot; is of the wrong type</translation>
    </message>
    <message>
        <source>「%1」はここに書けません</source>
        <translation>&quot;%1&quot; is not allowed here</translation>
    </message>
    <message>
        <source>デバイス「%1」は vorle6.ini にありません</source>
        <translation>there is no device &quot;%1&quot; in vorle6.ini</translation>
    </message>
    <message>
        <source>「%1」は形式ではありません (decimal, hex, binary-le, binary-be, bcd, mac, csv のいずれか)</source>
        <translation>&quot;%1&quot; is not a format (decimal, hex, binary-le, binary-be, bcd, mac or csv)</translation>
    </message>
    <message>
        <source>イメージを読めません: %1</source>
        <translation>the image cannot be read: %1</translation>
    </message>
    <message>
        <source>イメージ %1 にデータのレコードがありません</source>
        <translation>the image %1 holds no data record</translation>
    </message>
    <message>
        <source>ジョブを作ったあとでイメージが変わっています (今の SHA-256 は %1)。新しいイメージでジョブを作り直してください</source>
        <translation>the image has changed since the job was made (its SHA-256 is now %1); make the job again for the new image</translation>
    </message>
    <message>
        <source>イメージの %1 個のレコードのチェックサムが違うか、途中で切れています</source>
        <translation>%1 records of the image have a wrong checksum or are cut short</translation>
    </message>
    <message>
        <source>イメージにデバイスの終わりより先のデータがあります (%1 から)</source>
        <translation>the image holds data beyond the end of the device (from %1)</translation>
    </message>
    <message>
        <source>%1 がデバイスの終わりを越えています</source>
        <translation>%1 runs past the end of the device</translation>
    </message>
    <message>
        <source>%1 がデバイスのブロックの大きさの倍数ではありません</source>
        <translation>%1 is not a multiple of the device&apos;s block size</translation>
    </message>
    <message>
        <source>%1 の項目が書き込む範囲に収まっていません</source>
        <translation>the field at %1 does not lie wholly inside the range written</translation>
    </message>
    <message>
        <source>項目「%1」と重なっています</source>
        <translation>the field shares bytes with the field &quot;%1&quot;</translation>
    </message>
    <message>
        <source>「%1」という名前の項目が二つあります</source>
        <translation>two fields are named &quot;%1&quot;</translation>
    </message>
    <message>
        <source>値「%1」が項目の長さに収まりません</source>
        <translation>the value &quot;%1&quot; does not fit the field&apos;s length</translation>
    </message>
    <message>
        <source>%1 バイトはこの形式の長さにできません (binary: 1〜8、mac: 6 バイト、16 進 12 桁または 17 文字)</source>
        <translation>%1 bytes is not a length this format can have (binary: 1 to 8; mac: 6 bytes, 12 hex digits or 17 characters)</translation>
    </message>
    <message>
        <source>最初の値 %1 が最後の値より後にあります</source>
        <translation>the first value %1 comes after the last allowed one</translation>
    </message>
    <message>
        <source>CSV ファイルを読めません: %1</source>
        <translation>the CSV file cannot be read: %1</translation>
    </message>
    <message>
        <source>CSV ファイルに列「%1」がありません (1 行目の名前か、1 から数えた番号)</source>
        <translation>the CSV file has no column &quot;%1&quot; (a name of its first line, or a number from 1)</translation>
    </message>
    <message>
        <source>CSV ファイル %1 の列に値がありません</source>
        <translation>the CSV file %1 holds no value in the column</translation>
    </message>
    <message>
        <source>CSV ファイルの %1 行目の列に値がありません</source>
        <translation>line %1 of the CSV file has no value in the column</translation>
    </message>
    <message>
        <source>CSV ファイルに「%1」が二度あります</source>
        <translation>the CSV file holds &quot;%1&quot; twice</translation>
    </message>
    <message>
        <source>「%1」はデータベースではありません。ファイルのパスか postgresql://user:password@host:port/dbname を指定してください。</source>
        <translation>&quot;%1&quot; is not a database. Give a file path or postgresql://user:password@host:port/dbname.</translation>
    </message>
    <message>
        <source>Qt のデータベースドライバー %1 がインストールされていません (Debian: %2)。</source>
        <translation>Qt&apos;s database driver %1 is not installed (Debian: %2).</translation>
    </message>
    <message>
        <source>ラインデータベース %1 に接続できません: %2</source>
        <translation>The line database %1 cannot be reached: %2</translation>
    </message>
    <message>
        <source>ラインデータベース %1 は新しい vorle6 で作られています (テーブルのバージョン %2)。</source>
        <translation>The line database %1 was made by a newer vorle6 (its tables are of version %2).</translation>
    </message>
    <message>
        <source>ラインデータベース %1 の処理に失敗しました: %2</source>
        <translation>The line database %1 failed: %2</translation>
    </message>
    <message>
        <source>項目「%1」に残りの値がありません。%2 が最後でした (系列 %3)。</source>
        <translation>The field &quot;%1&quot; has no value left: %2 was the last (series %3).</translation>
    </message>
    <message>
        <source>ラインデータベース %1 にチップ %2 がありません。</source>
        <translation>The line database %1 holds no chip %2.</translation>
    </message>
    <message>
        <source>チップ %1 の結果はすでに記録されています。</source>
        <translation>The outcome of chip %1 is already recorded.</translation>
    </message>
    <message>
        <source>%1–%2 (%3 バイト)</source>
        <translation>%1–%2 (%3 bytes)</translation>
    </message>
    <message>
        <source>ベリファイする</source>
        <translation>Verified</translation>
    </message>
    <message>
        <source>ベリファイしない</source>
        <translation>Not verified</translation>
    </message>
    <message>
        <source>不良チップの番号は再発行しない</source>
        <translation>a failed chip&apos;s numbers are never issued again</translation>
    </message>
    <message>
        <source>不良チップの番号は次のチップに回す</source>
        <translation>a failed chip&apos;s numbers go to the next chip</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1, %2 バイト</source>
        <translation>%1, %2 bytes</translation>
    </message>
    <message>
        <source>%1 の列 %2 (%3 個)</source>
        <translation>column %2 of %1 (%3 values)</translation>
    </message>
    <message>
        <source>%1 – %2 (間隔 %3)</source>
        <translation>%1 – %2 (step %3)</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <source>結果なし</source>
        <translation>no outcome</translation>
    </message>
    <message>
        <source>ベリファイOK</source>
        <translation>verified</translation>
    </message>
    <message>
        <source>書き込み済み (ベリファイなし)</source>
        <translation>written (not verified)</translation>
    </message>
    <message>
        <source>不一致</source>
        <translation>mismatch</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>書き込まず</source>
        <translation>not written</translation>
    </message>
    <message>
        <source>始める前に止めました。番号は取っていません。</source>
        <translation>Stopped before it began. No numbers were taken.</translation>
    </message>
    <message>
        <source>番号を取れませんでした: %1 何も送っていません。</source>
        <translation>No numbers: %1 Nothing was sent.</translation>
    </message>
    <message>
        <source>チップ %1: %2</source>
        <translation>Chip %1: %2</translation>
    </message>
    <message>
        <source> %1 (%2 秒)</source>
        <translation> %1 (%2 s)</translation>
    </message>
    <message>
        <source> 結果 (%1) を記録できませんでした: %2 チップは処理中のまま残り、その番号は二度と発行されません。</source>
        <translation> The outcome (%1) could not be recorded: %2 The chip stays pending, and its numbers are never issued again.</translation>
    </message>
    <message>
        <source> 番号は再発行しません。</source>
        <translation> Its numbers are never issued again.</translation>
    </message>
    <message>
        <source> 番号は次のチップに回します。</source>
        <translation> Its numbers go to the next chip.</translation>
    </message>
    <message>
        <source>%1 (%2) は %3 が使用中です。ボードは共有しません。どのボードにも何も送っていません。</source>
        <translation>%1 (%2) is in use by %3. A board is never shared; nothing was sent to any board.</translation>
    </message>
    <message>
        <source>%1 と %2 は同じデバイスです。1 つのポートには 1 枚のボードしかつなげません。</source>
        <translation>%1 and %2 are the same device. A port serves one board.</translation>
    </message>
</context>
<context>
    <name>RangeFileCommands</name>
    <message>
        <source>読み込み先のアドレスを16進数で入力してください (0x00000～%1)。<byte value="xd"/>
ファイルのアドレス 0 のバイトがここに入ります。</source>
        <translation>Enter the address to load to, in hexadecimal (0x00000 to %1).<byte value="xd"/>
The byte at address 0 of the file goes there.</translation>
    </message>
    <message>
        <source>「%1」はこのデバイスのアドレスではありません。<byte value="xd"/>
0x00000～%2 の16進数で入力してください。</source>
        <translation>&quot;%1&quot; is not an address of this device.<byte value="xd"/>
Enter a hexadecimal number from 0x00000 to %2.</translation>
    </message>
    <message>
        <source>ファイルを範囲に読み込む</source>
        <translation>Load File into Range</translation>
    </message>
    <message>
        <source>ファイルを読み込めませんでした。</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>ファイルのうち %1 バイトはデバイスの終わり (%2) を越えるため読み込めません。<byte value="xd"/>
入る分だけ読み込みますか？</source>
        <translation>%1 bytes of the file would lie past the end of the device (%2) and cannot be loaded.<byte value="xd"/>
Load what fits?</translation>
    </message>
    <message>
        <source>%1 の %2 バイトを %3 から読み込みました。</source>
        <translation>Loaded %2 bytes of %1 at %3.</translation>
    </message>
    <message>
        <source>チェックサムが正しくないレコードが %1 件ありました。<byte value="xd"/>
それらのデータもそのまま読み込みました。</source>
        <translation>%1 records had a wrong checksum.<byte value="xd"/>
Their data was loaded as it is.</translation>
    </message>
    <message>
        <source>選択範囲を保存</source>
        <translation>Save Selection</translation>
    </message>
    <message>
        <source>ファイルに保存できませんでした。</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message>
        <source>ファイルが存在します。上書きしますか？</source>
        <translation>The file exists. Overwrite it?</translation>
    </message>
    <message>
        <source>%1～%2 の %3 バイトを %4 に保存しました。</source>
        <translation>Saved the %3 bytes %1 to %2 as %4.</translation>
    </message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message>
        <source>（履歴なし）</source>
        <translation>(No recent files)</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>通常のファイルではありません（名前付きパイプやデバイスファイルなど）。</source>
        <translation>Not a regular file (a named pipe, a device file or the like).</translation>
    </message>
</context>
<context>
    <name>SelectedDevice</name>
    <message>
        <source>ファミリ</source>
        <translation>family</translation>
    </message>
    <message>
        <source>サイズ指数</source>
        <translation>size exponent</translation>
    </message>
    <message>
        <source>ページサイズ</source>
        <translation>page size</translation>
    </message>
    <message>
        <source>コマンド種別</source>
        <translation>command variant</translation>
    </message>
    <message>
        <source>マイクロワイヤ設定</source>
        <translation>Microwire setting</translation>
    </message>
    <message>
        <source>%1 の値「%2」が数値ではありません。</source>
        <translation>The %1 value &quot;%2&quot; is not a number.</translation>
    </message>
    <message>
        <source>サイズ指数 %1 は扱えません（%2 ～ %3、16 ～ 131072 バイト）。</source>
        <translation>Size exponent %1 is not supported (%2 to %3, 16 to 131072 bytes).</translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>シリアルＥＥＰＲＯＭプログラマー</source>
        <translation>Serial EEPROM Programmer</translation>
    </message>
    <message>
        <source>しばらくお待ちください。</source>
        <translation>Please wait.</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>内に vorle6.iniファイルがありませんので         <byte value="xd"/>
シリアルＥＥＰＲＯＭプログラマーの起動を中止しました。</source>
        <translation> contains no vorle6.ini file,<byte value="xd"/>
so the Serial EEPROM Programmer was not started.</translation>
    </message>
</context>
<context>
    <name>SupportPage</name>
    <message>
        <source>サポートページが見つかりません。<byte value="xd"/>
%1</source>
        <translation>The support page was not found.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>サポートページを表示するプログラムを起動できませんでした。<byte value="xd"/>
%1</source>
        <translation>Could not start a program to show the support page.<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>UndoCommands</name>
    <message>
        <source>「%1」を元に戻しました。</source>
        <translation>Undid %1.</translation>
    </message>
    <message>
        <source>「%1」をやり直しました。</source>
        <translation>Redid %1.</translation>
    </message>
</context>
<context>
    <name>UnsavedImage</name>
    <message>
        <source>編集したデータは保存されていません。破棄しますか？</source>
        <translation>The edited data has not been saved. Discard it?</translation>
    </message>
</context>
</TS>
