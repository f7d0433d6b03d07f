<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>meansim</name>
    <message>
        <source>&amp;Starting population</source>
        <translation>&amp;Starting population</translation>
    </message>
    <message>
        <source>&amp;Uniform</source>
        <translation>&amp;Uniform</translation>
    </message>
    <message>
        <source>&amp;Bell-shaped</source>
        <translation>&amp;Bell-shaped</translation>
    </message>
    <message>
        <source>S&amp;kewed to the right</source>
        <translation>S&amp;kewed to the right</translation>
    </message>
    <message>
        <source>U-s&amp;haped</source>
        <translation>U-s&amp;haped</translation>
    </message>
    <message>
        <source>Population: mean %1, SD %2    Standard error SD/√%3 = %4</source>
        <translation>Population: mean %1, SD %2    Standard error SD/√%3 = %4</translation>
    </message>
    <message>
        <source>    Samples: %1</source>
        <translation>    Samples: %1</translation>
    </message>
    <message>
        <source>    Sample means: mean %1, SD %2</source>
        <translation>    Sample means: mean %1, SD %2</translation>
    </message>
    <message>
        <source>    Sample means: mean %1</source>
        <translation>    Sample means: mean %1</translation>
    </message>
    <message>
        <source>The number of repetitions is one of 100, 500, 1000 and 2000.</source>
        <translation>The number of repetitions is one of 100, 500, 1000 and 2000.</translation>
    </message>
    <message>
        <source>A population is five probabilities, each at least 0, that add up to 1.</source>
        <translation>A population is five probabilities, each at least 0, that add up to 1.</translation>
    </message>
    <message>
        <source>The population has five bars, no other.</source>
        <translation>The population has five bars, no other.</translation>
    </message>
    <message>
        <source>The sample size is one of 1, 2, 5, 10, 30, 50 and 100.</source>
        <translation>The sample size is one of 1, 2, 5, 10, 30, 50 and 100.</translation>
    </message>
    <message>
        <source>Population: values 0, 25, 50, 75, 100 with probabilities %1; mean %2, SD %3.</source>
        <translation>Population: values 0, 25, 50, 75, 100 with probabilities %1; mean %2, SD %3.</translation>
    </message>
    <message>
        <source>Theory for samples of %1: the sample means centre on %2 with standard error %3.</source>
        <translation>Theory for samples of %1: the sample means centre on %2 with standard error %3.</translation>
    </message>
    <message>
        <source>No samples drawn yet.</source>
        <translation>No samples drawn yet.</translation>
    </message>
    <message>
        <source>1 sample mean drawn: %1.</source>
        <translation>1 sample mean drawn: %1.</translation>
    </message>
    <message>
        <source>skewed to the right</source>
        <translation>skewed to the right</translation>
    </message>
    <message>
        <source>skewed to the left</source>
        <translation>skewed to the left</translation>
    </message>
    <message>
        <source>roughly symmetric</source>
        <translation>roughly symmetric</translation>
    </message>
    <message>
        <source>%1 sample means drawn: mean %2, SD %3. Their histogram is highest from %4 to %5 and %6.</source>
        <translation>%1 sample means drawn: mean %2, SD %3. Their histogram is highest from %4 to %5 and %6.</translation>
    </message>
    <message>
        <source>P1,...,P5: five probabilities of the values 0, 25, 50, 75, 100, each at least 0 and together 1</source>
        <translation>P1,...,P5: five probabilities of the values 0, 25, 50, 75, 100, each at least 0 and together 1</translation>
    </message>
</context>
<context>
    <name>meansim::MainWindow</name>
    <message>
        <source>Save sa&amp;mple chart...</source>
        <translation>Save sa&amp;mple chart...</translation>
    </message>
    <message>
        <source>Save dis&amp;tribution chart...</source>
        <translation>Save dis&amp;tribution chart...</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistics</translation>
    </message>
    <message>
        <source>S&amp;cales</source>
        <translation>S&amp;cales</translation>
    </message>
    <message>
        <source>&amp;Population</source>
        <translation>&amp;Population</translation>
    </message>
    <message>
        <source>&amp;Edit by dragging the bars</source>
        <translation>&amp;Edit by dragging the bars</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>The central limit theorem at work, sample by sample.</source>
        <translation>The central limit theorem at work, sample by sample.</translation>
    </message>
    <message>
        <source>メモは変更されています。
%1 に保存しますか?</source>
        <translation>The notes have changed.
Save them to %1?</translation>
    </message>
    <message>
        <source>ファイル %1 には読めない文字があります。
読めなかった文字は � で示しています。</source>
        <translation>The file %1 has characters that could not be read.
They are shown as �.</translation>
    </message>
    <message>
        <source>ファイル %1 には読めない文字がありました。
上書きすると、その文字は失われます。上書きしますか?</source>
        <translation>The file %1 had characters that could not be read.
Saving over it loses them. Save over it?</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)</source>
        <translation>All pictures (*.bmp;*.ico;*.emf;*.wmf)</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>ｱｲｺﾝ (*.ico)</source>
        <translation>Icons (*.ico)</translation>
    </message>
    <message>
        <source>ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)</source>
        <translation>Enhanced metafiles (*.emf)</translation>
    </message>
    <message>
        <source>ﾒﾀﾌｧｲﾙ (*.wmf)</source>
        <translation>Metafiles (*.wmf)</translation>
    </message>
    <message>
        <source>Save po&amp;pulation chart...</source>
        <translation>Save po&amp;pulation chart...</translation>
    </message>
    <message>
        <source>Sa&amp;mple size</source>
        <translation>Sa&amp;mple size</translation>
    </message>
    <message>
        <source>&amp;Add %1 more samples</source>
        <translation>&amp;Add %1 more samples</translation>
    </message>
</context>
</TS>
