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
