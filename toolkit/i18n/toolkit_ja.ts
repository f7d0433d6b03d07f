<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>toolkit</name>
    <message>
        <source>ﾌｧｲﾙ %1 は開けません</source>
        <translation>ﾌｧｲﾙ %1 は開けません</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 を作成できません</source>
        <translation>ﾌｧｲﾙ %1 を作成できません</translation>
    </message>
    <message>
        <source>文字列の大きさが ﾒﾓ の制限を越えました</source>
        <translation>文字列の大きさが ﾒﾓ の制限を越えました</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です</source>
        <translation>ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です</translation>
    </message>
    <message>
        <source>ｽﾄﾘｰﾑからの読み込みｴﾗｰ</source>
        <translation>ｽﾄﾘｰﾑからの読み込みｴﾗｰ</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; は整数ではありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は浮動小数点数ではありません</source>
        <translation>&apos;%1&apos; は浮動小数点数ではありません</translation>
    </message>
    <message>
        <source>ファイル %1 には %2 文字を超える行があるため、メモに読み込めません</source>
        <translation>ファイル %1 には %2 文字を超える行があるため、メモに読み込めません</translation>
    </message>
    <message>
        <source>原因不明のｴﾗｰ</source>
        <translation>原因不明のｴﾗｰ</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>Cannot encode the picture as PNG</source>
        <translation>画像を PNG 形式にできません</translation>
    </message>
    <message>
        <source>About this simulation</source>
        <translation>このシミュレーションについて</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>%1 のバージョン情報</translation>
    </message>
    <message>
        <source>One of three teaching simulations: meansim, battlesim and commutesim.</source>
        <translation>授業用の三つのシミュレーション meansim、battlesim、commutesim の一つです。</translation>
    </message>
    <message>
        <source>Free software under the MIT licence: use, copy, change and share it freely. It comes with no warranty.</source>
        <translation>MIT ライセンスのフリーソフトウェアです。自由に使い、複製し、変更し、配布できます。保証はありません。</translation>
    </message>
    <message>
        <source>&amp;About this simulation</source>
        <translation>このシミュレーションについて(&amp;A)</translation>
    </message>
    <message>
        <source>A&amp;bout %1</source>
        <translation>%1 のバージョン情報(&amp;B)</translation>
    </message>
    <message>
        <source>The page could not do that.</source>
        <translation>その操作はできませんでした。</translation>
    </message>
</context>
<context>
    <name>toolkit::RunControls</name>
    <message>
        <source>%1 (paused)</source>
        <translation>%1 (一時停止中)</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>一時停止(&amp;P)</translation>
    </message>
    <message>
        <source>S&amp;tep</source>
        <translation>1 ステップ進める(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>中止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Faster</source>
        <translation>速く(&amp;F)</translation>
    </message>
    <message>
        <source>S&amp;lower</source>
        <translation>遅く(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Quarter speed (1/4)</source>
        <translation>1/4 の速さ(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Half speed (1/2)</source>
        <translation>1/2 の速さ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Normal speed (1)</source>
        <translation>標準の速さ (1)(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Double speed (2)</source>
        <translation>2 倍の速さ(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Four times speed (4)</source>
        <translation>4 倍の速さ(&amp;F)</translation>
    </message>
    <message>
        <source>No &amp;pauses</source>
        <translation>待ち時間なし(&amp;P)</translation>
    </message>
    <message>
        <source>Spee&amp;d</source>
        <translation>速さ(&amp;D)</translation>
    </message>
    <message>
        <source>1/4x</source>
        <translation>1/4倍</translation>
    </message>
    <message>
        <source>1/2x</source>
        <translation>1/2倍</translation>
    </message>
    <message>
        <source>2x</source>
        <translation>2倍</translation>
    </message>
    <message>
        <source>4x</source>
        <translation>4倍</translation>
    </message>
    <message>
        <source>no pauses</source>
        <translation>待ちなし</translation>
    </message>
    <message>
        <source>%1 (%2, paused)</source>
        <translation>%1 (%2、一時停止中)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>toolkit::RunExport</name>
    <message>
        <source>&amp;Repeat run (seed %1)</source>
        <translation>もう一度実行 (シード %1)(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Repeat last run</source>
        <translation>もう一度実行(&amp;R)</translation>
    </message>
    <message>
        <source>Copy run s&amp;eed</source>
        <translation>シードをコピー(&amp;E)</translation>
    </message>
    <message>
        <source>Save p&amp;icture...</source>
        <translation>画像を保存(&amp;I)...</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>画像を保存</translation>
    </message>
    <message>
        <source>C&amp;opy picture</source>
        <translation>画像をコピー(&amp;O)</translation>
    </message>
    <message>
        <source>Sa&amp;ve data...</source>
        <translation>データを保存(&amp;V)...</translation>
    </message>
    <message>
        <source>Save data</source>
        <translation>データを保存</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
</context>
<context>
    <name>toolkit::RunWithSeed</name>
    <message>
        <source>Run &amp;with seed...</source>
        <translation>シードを指定して実行(&amp;W)...</translation>
    </message>
    <message>
        <source>Seed of the run (a whole number from 0 to %1):</source>
        <translation>実行のシード (0 から %1 までの整数):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a seed. A seed is a whole number from 0 to %2.</source>
        <translation>「%1」はシードではありません。シードは 0 から %2 までの整数です。</translation>
    </message>
    <message>
        <source>Run with seed</source>
        <translation>シードを指定して実行</translation>
    </message>
</context>
<context>
    <name>toolkit::WindowSize</name>
    <message>
        <source>Si&amp;ze</source>
        <translation>サイズ(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;100 %</source>
        <translation>&amp;100 %</translation>
    </message>
    <message>
        <source>1&amp;25 %</source>
        <translation>1&amp;25 %</translation>
    </message>
    <message>
        <source>1&amp;50 %</source>
        <translation>1&amp;50 %</translation>
    </message>
    <message>
        <source>20&amp;0 %</source>
        <translation>20&amp;0 %</translation>
    </message>
</context>
</TS>
