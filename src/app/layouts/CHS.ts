<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Window layout texts in Simplified Chinese: the fixed captions of the windows (the texts that the program itself sets live in its text tables). Compiled to upsvixa.CHS beside the program. -->
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>Layout</name>
    <message>
        <source>UPS type</source>
        <translation>UPS类型</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Baud</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>DSP:</source>
        <translation>DSP:</translation>
    </message>
    <message>
        <source>OSCCLK:</source>
        <translation>OSCCLK:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端      口:</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>波特率:</translation>
    </message>
    <message>
        <source>Erase:</source>
        <translation>擦    除:</translation>
    </message>
    <message>
        <source>Key 0:</source>
        <translation>Key 0:</translation>
    </message>
    <message>
        <source>Key 1:</source>
        <translation>Key 1:</translation>
    </message>
    <message>
        <source>Key 2:</source>
        <translation>Key 2:</translation>
    </message>
    <message>
        <source>Key 3:</source>
        <translation>Key 3:</translation>
    </message>
    <message>
        <source>Key 4:</source>
        <translation>Key 4:</translation>
    </message>
    <message>
        <source>Key 5:</source>
        <translation>Key 5:</translation>
    </message>
    <message>
        <source>Key 6:</source>
        <translation>Key 6:</translation>
    </message>
    <message>
        <source>Key 7:</source>
        <translation>Key 7:</translation>
    </message>
    <message>
        <source>ID 0:</source>
        <translation>ID 0:</translation>
    </message>
    <message>
        <source>ID 1:</source>
        <translation>ID 1:</translation>
    </message>
    <message>
        <source>ID 2:</source>
        <translation>ID 2:</translation>
    </message>
    <message>
        <source>ID 3:</source>
        <translation>ID 3:</translation>
    </message>
    <message>
        <source>ID 4:</source>
        <translation>ID 4:</translation>
    </message>
    <message>
        <source>ID 5:</source>
        <translation>ID 5:</translation>
    </message>
    <message>
        <source>ID 6:</source>
        <translation>ID 6:</translation>
    </message>
    <message>
        <source>ID 7:</source>
        <translation>ID 7:</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
