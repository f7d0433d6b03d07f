<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>meansim</name>
    <message>
        <source>&amp;Starting population</source>
        <translation>最初の母集団(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Uniform</source>
        <translation>一様(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Bell-shaped</source>
        <translation>釣鐘形(&amp;B)</translation>
    </message>
    <message>
        <source>S&amp;kewed to the right</source>
        <translation>右に歪んだ形(&amp;K)</translation>
    </message>
    <message>
        <source>U-s&amp;haped</source>
        <translation>U 字形(&amp;H)</translation>
    </message>
    <message>
        <source>Population: mean %1, SD %2    Standard error SD/√%3 = %4</source>
        <translation>母集団: 平均 %1、SD %2    標準誤差 SD/√%3 = %4</translation>
    </message>
    <message>
        <source>    Samples: %1</source>
        <translation>    標本数: %1</translation>
    </message>
    <message>
        <source>    Sample means: mean %1, SD %2</source>
        <translation>    標本平均: 平均 %1、SD %2</translation>
    </message>
    <message>
        <source>    Sample means: mean %1</source>
        <translation>    標本平均: 平均 %1</translation>
    </message>
    <message>
        <source>The number of repetitions is one of 100, 500, 1000 and 2000.</source>
        <translation>繰り返しの回数は 100、500、1000、2000 のどれかです。</translation>
    </message>
    <message>
        <source>A population is five probabilities, each at least 0, that add up to 1.</source>
        <translation>母集団は、どれも 0 以上で合計が 1 になる五つの確率です。</translation>
    </message>
    <message>
        <source>The population has five bars, no other.</source>
        <translation>母集団の棒は五本だけです。</translation>
    </message>
    <message>
        <source>The sample size is one of 1, 2, 5, 10, 30, 50 and 100.</source>
        <translation>標本の大きさは 1、2、5、10、30、50、100 のどれかです。</translation>
    </message>
    <message>
        <source>Population: values 0, 25, 50, 75, 100 with probabilities %1; mean %2, SD %3.</source>
        <translation>母集団: 値 0, 25, 50, 75, 100 の確率は %1、平均 %2、SD %3。</translation>
    </message>
    <message>
        <source>Theory for samples of %1: the sample means centre on %2 with standard error %3.</source>
        <translation>大きさ %1 の標本の理論: 標本平均は %2 を中心に、標準誤差 %3 で散らばります。</translation>
    </message>
    <message>
        <source>No samples drawn yet.</source>
        <translation>まだ標本はありません。</translation>
    </message>
    <message>
        <source>1 sample mean drawn: %1.</source>
        <translation>標本平均 1 個: %1。</translation>
    </message>
    <message>
        <source>skewed to the right</source>
        <translation>右に裾を引いています</translation>
    </message>
    <message>
        <source>skewed to the left</source>
        <translation>左に裾を引いています</translation>
    </message>
    <message>
        <source>roughly symmetric</source>
        <translation>ほぼ左右対称です</translation>
    </message>
    <message>
        <source>%1 sample means drawn: mean %2, SD %3. Their histogram is highest from %4 to %5 and %6.</source>
        <translation>標本平均 %1 個: 平均 %2、SD %3。ヒストグラムは %4〜%5 が最も高く、%6。</translation>
    </message>
    <message>
        <source>P1,...,P5: five probabilities of the values 0, 25, 50, 75, 100, each at least 0 and together 1</source>
        <translation>P1,...,P5: 値 0, 25, 50, 75, 100 の五つの確率で、どれも 0 以上、合計 1</translation>
    </message>
</context>
<context>
    <name>meansim::MainWindow</name>
    <message>
        <source>Save po&amp;pulation chart...</source>
        <translation>母集団のグラフを保存(&amp;P)...</translation>
    </message>
    <message>
        <source>Save sa&amp;mple chart...</source>
        <translation>標本のグラフを保存(&amp;M)...</translation>
    </message>
    <message>
        <source>Save dis&amp;tribution chart...</source>
        <translation>分布のグラフを保存(&amp;T)...</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>エクスポート(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>統計の行(&amp;S)</translation>
    </message>
    <message>
        <source>S&amp;cales</source>
        <translation>目盛り(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Population</source>
        <translation>母集団(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Edit by dragging the bars</source>
        <translation>棒をドラッグして編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>The central limit theorem at work, sample by sample.</source>
        <translation>中心極限定理のはたらきを、標本ごとに見せます。</translation>
    </message>
    <message>
        <source>メモは変更されています。
%1 に保存しますか?</source>
        <translation>メモは変更されています。
%1 に保存しますか?</translation>
    </message>
    <message>
        <source>ファイル %1 には読めない文字があります。
読めなかった文字は � で示しています。</source>
        <translation>ファイル %1 には読めない文字があります。
読めなかった文字は � で示しています。</translation>
    </message>
    <message>
        <source>ファイル %1 には読めない文字がありました。
上書きすると、その文字は失われます。上書きしますか?</source>
        <translation>ファイル %1 には読めない文字がありました。
上書きすると、その文字は失われます。上書きしますか?</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>実行(&amp;R)</translation>
    </message>
    <message>
        <source>すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)</source>
        <translation>すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)</source>
        <translation>ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)</translation>
    </message>
    <message>
        <source>ｱｲｺﾝ (*.ico)</source>
        <translation>ｱｲｺﾝ (*.ico)</translation>
    </message>
    <message>
        <source>ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)</source>
        <translation>ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)</translation>
    </message>
    <message>
        <source>ﾒﾀﾌｧｲﾙ (*.wmf)</source>
        <translation>ﾒﾀﾌｧｲﾙ (*.wmf)</translation>
    </message>
    <message>
        <source>Sa&amp;mple size</source>
        <translation>標本の大きさ(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Add %1 more samples</source>
        <translation>さらに %1 個の標本を加える(&amp;A)</translation>
    </message>
</context>
</TS>
